// WAV files in and out, in the page and in node: the render command's
// 32-bit float layout (RIFF, fmt of 18 bytes, fact, data: the same bytes as
// its .wav output), 16-bit PCM, and a reader for the PCM and float WAV a
// user drops, which keeps the file's own sample rate and every sample.

const FORMAT_PCM = 1;
const FORMAT_FLOAT = 3;
const FORMAT_EXTENSIBLE = 0xfffe;

function header(view, { channels, sampleRate, frames, format, bits }) {
  const bytes = frames * channels * (bits / 8);
  const float = format === FORMAT_FLOAT;
  const size = float ? 58 : 44;
  let at = 0;
  const id = (text) => { for (const ch of text) view.setUint8(at++, ch.charCodeAt(0)); };
  const u16 = (v) => { view.setUint16(at, v, true); at += 2; };
  const u32 = (v) => { view.setUint32(at, v, true); at += 4; };
  id("RIFF"); u32(size - 8 + bytes); id("WAVE");
  id("fmt "); u32(float ? 18 : 16); u16(format); u16(channels); u32(sampleRate);
  u32(sampleRate * channels * (bits / 8)); u16(channels * (bits / 8)); u16(bits);
  if (float) { u16(0); id("fact"); u32(4); u32(frames); }
  id("data"); u32(bytes);
  return size;
}

// A WAV of planar `channels`: the header, then each sample put by `put`.
function encode(channels, sampleRate, format, bits, put) {
  const frames = channels[0]?.length ?? 0;
  const count = channels.length;
  const width = bits / 8;
  const headerBytes = format === FORMAT_FLOAT ? 58 : 44;
  const view = new DataView(new ArrayBuffer(headerBytes + frames * count * width));
  let at = header(view, { channels: count, sampleRate, frames, format, bits });
  for (let i = 0; i < frames; ++i)
    for (let c = 0; c < count; ++c, at += width) put(view, at, channels[c][i]);
  return new Uint8Array(view.buffer);
}

// 32-bit float WAV, as `vantrel-render out.wav` writes it.
export const floatWav = (channels, sampleRate) =>
  encode(channels, sampleRate, FORMAT_FLOAT, 32, (view, at, x) => view.setFloat32(at, x, true));

// 16-bit PCM WAV: each sample times `gain`, clipped at full scale.
export const pcm16Wav = (channels, sampleRate, gain = 1) =>
  encode(channels, sampleRate, FORMAT_PCM, 16, (view, at, x) =>
    view.setInt16(at, Math.round(Math.max(-1, Math.min(1, Math.fround(x * gain))) * 32767), true));

// The largest magnitude of the channels; NaN when any sample is not finite.
export function peakOf(channels) {
  let peak = 0;
  for (const channel of channels)
    for (const x of channel) {
      if (!Number.isFinite(x)) return NaN;
      peak = Math.max(peak, Math.abs(x));
    }
  return peak;
}

// The layout of a PCM (8 to 32 bits) or float (32, 64 bits) WAV from its
// first bytes: { format, channels, sampleRate, bits, frames (as the header
// says), data (offset) }, or null when `bytes` starts no such file.
export function wavHeader(bytes) {
  const view = new DataView(bytes.buffer ?? bytes, bytes.byteOffset ?? 0, bytes.byteLength);
  const text = (at) => String.fromCharCode(...new Uint8Array(view.buffer, view.byteOffset + at, 4));
  if (view.byteLength < 12 || text(0) !== "RIFF" || text(8) !== "WAVE") return null;
  let fmt = null;
  for (let at = 12; at + 8 <= view.byteLength;) {
    const id = text(at);
    const size = view.getUint32(at + 4, true);
    const body = at + 8;
    if (id === "fmt " && body + 16 <= view.byteLength) {
      let format = view.getUint16(body, true);
      if (format === FORMAT_EXTENSIBLE && size >= 26) format = view.getUint16(body + 24, true);
      fmt = { format, channels: view.getUint16(body + 2, true), sampleRate: view.getUint32(body + 4, true),
        bits: view.getUint16(body + 14, true) };
    } else if (id === "data" && fmt) {
      const known = (fmt.format === FORMAT_PCM && [8, 16, 24, 32].includes(fmt.bits)) ||
        (fmt.format === FORMAT_FLOAT && (fmt.bits === 32 || fmt.bits === 64));
      if (!known || fmt.channels < 1) return null;
      return { ...fmt, frames: Math.floor(size / ((fmt.bits / 8) * fmt.channels)), data: body, size };
    }
    at = body + size + (size & 1);
  }
  return null;
}

// { sampleRate, channels: [Float32Array] } of a whole PCM or float WAV, or
// null when `bytes` is no such file.
export function readWav(bytes) {
  const head = wavHeader(bytes);
  if (!head) return null;
  const view = new DataView(bytes.buffer ?? bytes, bytes.byteOffset ?? 0, bytes.byteLength);
  const { format, channels: count, sampleRate, bits, data, size } = head;
  const width = bits / 8;
  const frames = Math.floor(Math.min(size, view.byteLength - data) / (width * count));
  const channels = Array.from({ length: count }, () => new Float32Array(frames));
  const sample = format === FORMAT_FLOAT
    ? (bits === 32 ? (p) => view.getFloat32(p, true) : (p) => view.getFloat64(p, true))
    : bits === 8 ? (p) => (view.getUint8(p) - 128) / 128
    : bits === 16 ? (p) => view.getInt16(p, true) / 32768
    : bits === 24 ? (p) => (view.getUint8(p) | (view.getUint8(p + 1) << 8) | (view.getInt8(p + 2) << 16)) / 8388608
    : (p) => view.getInt32(p, true) / 2147483648;
  for (let i = 0, p = data; i < frames; ++i)
    for (let c = 0; c < count; ++c, p += width) channels[c][i] = sample(p);
  return { sampleRate, channels };
}
