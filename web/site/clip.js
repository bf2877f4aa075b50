// The built-in clip, made in the page: the demo's idea of a chord under
// bursts of noise, so there is something to hear without a file of one's own.
// Deterministic (its own generator), stereo.
export function makeClip(sampleRate, seconds = 8) {
  const frames = Math.round(sampleRate * seconds);
  const left = new Float32Array(frames);
  const right = new Float32Array(frames);
  const chord = [220, 277.18, 329.63, 440];
  let state = 0x1234567;
  const noise = () => {
    state ^= state << 13; state ^= state >>> 17; state ^= state << 5;
    return ((state >>> 0) / 4294967296) * 2 - 1;
  };
  const burst = Math.round(sampleRate * 0.25);
  for (let i = 0; i < frames; ++i) {
    const t = i / sampleRate;
    let tone = 0;
    for (const f of chord) tone += Math.sin(2 * Math.PI * f * t);
    const fade = Math.min(1, t * 8, (seconds - t) * 8);
    const inBurst = (i % sampleRate) < burst ? 1 - (i % sampleRate) / burst : 0;
    const n = noise() * 0.35 * inBurst;
    left[i] = fade * (0.12 * tone + n);
    right[i] = fade * (0.12 * tone + 0.8 * n + 0.2 * noise() * inBurst * 0.35);
  }
  return [left, right];
}
