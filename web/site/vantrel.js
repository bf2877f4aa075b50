// Vantrel's engine in the page: loads the WebAssembly module that fits the
// browser (SIMD when it validates, else the scalar one; both render the
// same bytes), and renders audio exactly as the render command does.
// Usable from a page (vantrel.render) and from the audio worklet (Session).

// A module of one function using a SIMD instruction: valid only where wasm
// SIMD is.
const SIMD_PROBE = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11,
]);
export const simdSupported = () => typeof WebAssembly === "object" && WebAssembly.validate(SIMD_PROBE);

export const LOGGED_COEFFICIENTS = 5;
export const PARAMETER = { rate: 0, tempo: 1, smoothing: 2, a0: 3, a1: 4, a2: 5, b1: 6, b2: 7 };
// Percentages, as the render command takes them.
const PERCENT = [0, 100];
// Frames handed to the engine at once, in whole blocks, as the render command does.
const CHUNK_FRAMES = 4096;

// What the standalone module imports: the page's functions for the editor
// (`page`, by name; stubs without an editor) and from its system nothing it
// needs, so each of those is a stub; an exit is an error.
function systemImports(module, memory, page) {
  const imports = {};
  for (const { module: name, name: field, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== "function") continue;
    imports[name] ??= {};
    imports[name][field] = page[field] ??
      (field === "proc_exit" ? (code) => { throw new Error(`the engine stopped (${code})`); }
      : field === "fd_write" ? (fd, iovs, count, written) => {
          // Counts what would be written, so that a message never loops.
          const view = new DataView(memory.current.buffer);
          let total = 0;
          for (let i = 0; i < count; ++i) total += view.getUint32(iovs + 8 * i + 4, true);
          view.setUint32(written, total, true);
          return 0;
        }
      : () => 0);
  }
  return imports;
}

// The engine module's functions over its memory; every view is made afresh
// after a call, since the memory may have grown (and detached old views).
export class Engine {
  constructor(module, page = {}) {
    const memory = { current: null };
    this.instance = new WebAssembly.Instance(module, systemImports(module, memory, page));
    this.fn = this.instance.exports;
    memory.current = this.fn.memory;
    this.fn._initialize?.();
  }
  floats(pointer, count) { return new Float32Array(this.fn.memory.buffer, pointer, count); }
  string(pointer) {
    const bytes = new Uint8Array(this.fn.memory.buffer, pointer);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
  }
  // The render command's bounds (its sample rates, tempos, block sizes, channels).
  limits() {
    const at = (k) => this.fn.vt_limit(k);
    return { sampleRate: [at(0), at(1)], tempo: [at(2), at(3)], block: [1, at(4)], channels: at(5),
      smoothing: PERCENT, mix: PERCENT };
  }
  // The render command's defaults of the options it shares with render().
  defaults() {
    const at = (k) => this.fn.vt_default(k);
    return { tempo: at(0), smoothing: at(1), mix: at(2), block: at(3) };
  }
  rateLabels() {
    return Array.from({ length: this.fn.vt_rate_count() }, (_, k) => this.string(this.fn.vt_rate_label(k)));
  }
  // The rate table index of a label as --rate finds it (exact, then ignoring case), or -1.
  rateIndex(label) {
    const bytes = new TextEncoder().encode(String(label));
    const at = this.fn.malloc(bytes.length + 1);
    new Uint8Array(this.fn.memory.buffer, at, bytes.length + 1).set([...bytes, 0]);
    const index = this.fn.vt_rate_index(at);
    this.fn.free(at);
    return index;
  }
}

// One instance of the effect playing from bar 1 on the render command's
// steady transport. Inputs are the file's channels (planar); outputs the
// plug-in's.
export class Session {
  constructor(engine, s) {
    this.engine = engine;
    this.fileChannels = s.fileChannels;
    this.channels = s.mono ? 1 : 2;
    this.block = s.block;
    this.chunk = s.chunk ?? s.block * Math.max(1, Math.floor(CHUNK_FRAMES / s.block));
    const seed = BigInt.asUintN(64, BigInt(s.seed));
    this.pointer = engine.fn.vt_session_new(
      this.channels, s.sampleRate, s.tempo, s.paramTempo ?? 0, s.rateIndex, s.smoothing ?? -1,
      Number(seed & 0xffffffffn), Number(seed >> 32n), s.block, s.fileChannels, s.mix ?? 100, s.lfe ? 1 : 0,
      this.chunk);
    if (!this.pointer) throw new Error("the engine refused these settings");
  }
  initialCoefficients() {
    return Array.from(this.engine.floats(this.engine.fn.vt_initial_coefficients(this.pointer), LOGGED_COEFFICIENTS));
  }
  // Plays `frames` (at most chunk) frames of `inputs` from `offset` on; gives
  // the outputs (views valid until the next call) and the coefficients after
  // each block (views too).
  process(inputs, offset, frames) {
    const fn = this.engine.fn;
    const interleaved = this.engine.floats(fn.vt_input(this.pointer), frames * this.fileChannels);
    const count = this.fileChannels;
    for (let c = 0; c < count; ++c) {
      const channel = inputs[c];
      for (let i = 0; i < frames; ++i) interleaved[i * count + c] = channel[offset + i];
    }
    const blocks = fn.vt_process(this.pointer, frames);
    const outputs = [];
    for (let c = 0; c < this.channels; ++c) outputs.push(this.engine.floats(fn.vt_output(this.pointer, c), frames));
    const coefficients = this.engine.floats(fn.vt_coefficients(this.pointer), blocks * LOGGED_COEFFICIENTS);
    return { outputs, coefficients, blocks };
  }
  setParameter(index, value) { this.engine.fn.vt_set_parameter(this.pointer, index, value); }
  parameter(index) { return this.engine.fn.vt_parameter(this.pointer, index); }
  free() {
    if (this.pointer) this.engine.fn.vt_session_free(this.pointer);
    this.pointer = 0;
  }
}

const compiled = new Map();
// The compiled module (SIMD unless `simd` is false or the browser lacks it).
export function loadModule({ simd = simdSupported() } = {}) {
  const file = simd ? "vantrel-simd.wasm" : "vantrel-scalar.wasm";
  if (!compiled.has(file)) {
    const url = new URL(file, import.meta.url);
    compiled.set(file, (async () => {
      const response = await fetch(url);
      if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
      return WebAssembly.compile(await response.arrayBuffer());
    })());
  }
  return compiled.get(file);
}

function inRange(name, value, [low, high]) {
  if (typeof value !== "number" || !(value >= low && value <= high))
    throw new RangeError(`${name}: expected a number from ${low} to ${high}, got ${value}`);
  return value;
}

// A fresh 64-bit seed, as the render command draws one without --seed.
function drawSeed() {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return (BigInt(words[1]) << 32n) | BigInt(words[0]);
}

// Checks the options of render() and fills in the render command's defaults.
export function renderSettings(engine, options) {
  const limits = engine.limits();
  const defaults = engine.defaults();
  const channels = options.channels;
  if (!Array.isArray(channels) || channels.length < 1 || !channels.every((c) => c instanceof Float32Array))
    throw new TypeError("channels: expected an array of Float32Array, one per channel");
  if (channels.length > limits.channels) throw new RangeError(`channels: at most ${limits.channels}`);
  const frames = channels[0].length;
  if (!channels.every((c) => c.length === frames)) throw new RangeError("channels: of different lengths");
  const mono = Boolean(options.mono);
  if (channels.length > (mono ? 1 : 2) && !options.downmix)
    throw new RangeError(`${channels.length} channels and the ${mono ? "mono" : "stereo"} plug-in takes ` +
      `${mono ? 1 : 2}; downmix: true mixes them down`);
  let rateIndex = -1;
  if (options.rate !== undefined) {
    rateIndex = engine.rateIndex(options.rate);
    if (rateIndex < 0)
      throw new RangeError(`rate ${options.rate}: not a rate; the rates are ${engine.rateLabels().join(", ")}`);
  }
  let seed = options.seed ?? drawSeed();
  seed = BigInt(seed);
  if (seed < 0n || seed >= 1n << 64n) throw new RangeError(`seed: expected 0 to ${(1n << 64n) - 1n}`);
  return {
    frames, mono, rateIndex, seed, fileChannels: channels.length,
    sampleRate: inRange("sampleRate", options.sampleRate, limits.sampleRate),
    tempo: inRange("tempo", options.tempo ?? defaults.tempo, limits.tempo),
    paramTempo: options.paramTempo === undefined ? 0 : inRange("paramTempo", options.paramTempo, limits.tempo),
    smoothing: inRange("smoothing", options.smoothing ?? defaults.smoothing, limits.smoothing),
    mix: inRange("mix", options.mix ?? defaults.mix, limits.mix),
    block: inRange("block", options.block ?? defaults.block, limits.block) | 0,
    lfe: Boolean(options.lfe),
  };
}

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

// Renders `options.channels` as `vantrel-render` renders the same file with
// the same options: { channels: [Float32Array], coefficients: [[frame, a0,
// a1, a2, b1, b2], ...] (after each block, from frame 0), seed }. Options:
// sampleRate, rate ("1/4"), tempo (host bpm, 120), paramTempo, smoothing (3),
// mix (100), seed (number, BigInt or decimal text; drawn when missing), mono,
// downmix, lfe, block (512), simd (false: the scalar module), onProgress(done,
// total), onChunk(outputs, offset) with keep: false to stream the output
// instead of keeping it.
export async function render(options) {
  const engine = new Engine(await loadModule(options.simd === false ? { simd: false } : {}));
  const s = renderSettings(engine, options);
  const session = new Session(engine, s);
  const keep = options.keep !== false;
  const outputs = keep ? Array.from({ length: session.channels }, () => new Float32Array(s.frames)) : [];
  const coefficients = [[0, ...session.initialCoefficients()]];
  let last = performance.now();
  try {
    for (let at = 0; at < s.frames; at += session.chunk) {
      const frames = Math.min(session.chunk, s.frames - at);
      const played = session.process(options.channels, at, frames);
      if (keep) played.outputs.forEach((o, c) => outputs[c].set(o, at));
      options.onChunk?.(played.outputs, at);
      for (let b = 0; b < played.blocks; ++b)
        coefficients.push([at + Math.min(frames, (b + 1) * s.block),
          ...played.coefficients.subarray(b * LOGGED_COEFFICIENTS, (b + 1) * LOGGED_COEFFICIENTS)]);
      // Lets the page draw its progress now and then.
      if (performance.now() - last > 50) {
        options.onProgress?.(at + frames, s.frames);
        await tick();
        last = performance.now();
      }
    }
  } finally {
    session.free();
  }
  options.onProgress?.(s.frames, s.frames);
  return { channels: outputs, coefficients, seed: s.seed };
}

// The render command's --normalize gain for a peak.
export async function normalizationGain(peak) {
  const engine = new Engine(await loadModule());
  return engine.fn.vt_normalization_gain(peak, Number.isFinite(peak) ? 1 : 0);
}

export async function rateLabels() { return new Engine(await loadModule()).rateLabels(); }

if (typeof window !== "undefined")
  window.vantrel = { render, rateLabels, normalizationGain, simdSupported, loadModule };
