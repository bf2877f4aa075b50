// vantrel.render in Chromium against the render command: the same input
// file, settings and seed give the same output file, byte for byte, from
// the SIMD and from the scalar module, with the stereo and the mono
// plug-in. Arguments: the site, the node_modules folder, the native render
// command, a work folder.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { floatWav } from "../../web/site/wav.js";
import { runTest, withBrowser } from "./browser.mjs";

const [site, nodeModules, renderCommand, work] = process.argv.slice(2);

// Each case: the input (channels, rate, seconds) and the options as the
// command line and as the API take them.
const CASES = [
  { name: "stereo", channels: 2, sampleRate: 44100, seconds: 2,
    args: ["--seed", "7", "--tempo", "120", "--rate", "1/4", "--smoothing", "3"],
    api: { seed: 7, tempo: 120, rate: "1/4", smoothing: 3, mix: 100 } },
  { name: "mono plug-in", channels: 1, sampleRate: 48000, seconds: 1.5,
    args: ["--mono", "--seed", "11", "--tempo", "97.5", "--rate", "2/3", "--smoothing", "40", "--mix", "60"],
    api: { mono: true, seed: 11, tempo: 97.5, rate: "2/3", smoothing: 40, mix: 60 } },
  { name: "mono file, stereo plug-in, odd block", channels: 1, sampleRate: 22050, seconds: 1.5,
    args: ["--seed", "18446744073709551615", "--tempo", "480", "--rate", "INFINITY", "--smoothing", "0",
      "--block", "100"],
    api: { seed: "18446744073709551615", tempo: 480, rate: "INFINITY", smoothing: 0, block: 100 } },
  { name: "own tempo, 5.1 folded", channels: 6, sampleRate: 96000, seconds: 0.5,
    args: ["--seed", "3", "--param-tempo", "39", "--rate", "16", "--downmix"],
    api: { seed: 3, paramTempo: 39, rate: "16", downmix: true } },
];

// A repeatable signal: a tone per channel and noise, now and then above full scale.
function signal(channels, sampleRate, seconds) {
  let state = 0x9e3779b9;
  const frames = Math.round(sampleRate * seconds);
  return Array.from({ length: channels }, (_, c) => {
    const out = new Float32Array(frames);
    for (let i = 0; i < frames; ++i) {
      state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
      out[i] = 0.6 * Math.sin((2 * Math.PI * (110 + 55 * c) * i) / sampleRate) + (state / 4294967296 - 0.5) * 0.9;
    }
    return out;
  });
}

runTest(async () => {
  mkdirSync(work, { recursive: true });
  await withBrowser(nodeModules, site, async ({ page, url, errors }) => {
    await page.goto(`${url}?test`, { waitUntil: "load" });
    await page.waitForFunction(() => window.vantrel !== undefined);
    if (!(await page.evaluate(() => window.vantrel.simdSupported())))
      throw new Error("Chromium reports no wasm SIMD: the SIMD module goes untested");
    for (const [k, c] of CASES.entries()) {
      const input = signal(c.channels, c.sampleRate, c.seconds);
      const inPath = join(work, `in-${k}.wav`);
      const outPath = join(work, `out-${k}.wav`);
      const logPath = join(work, `coefficients-${k}.txt`);
      writeFileSync(inPath, floatWav(input, c.sampleRate));
      execFileSync(renderCommand, [...c.args, "--no-progress", "--coefficients", logPath, inPath, outPath],
        { stdio: ["ignore", "ignore", "pipe"] });
      const expected = readFileSync(outPath);
      const log = readFileSync(logPath, "utf8").split("\n").filter((l) => l && !l.startsWith("#"))
        .map((l) => l.split(" ").map(Number));
      for (const simd of [true, false]) {
        const got = await page.evaluate(async (channels, sampleRate, api, simd) => {
          const result = await window.vantrel.render({
            ...api, simd, sampleRate, channels: channels.map((c) => new Float32Array(c)),
          });
          const { floatWav } = await import("./wav.js");
          return { wav: Array.from(floatWav(result.channels, sampleRate)), coefficients: result.coefficients };
        }, input.map((x) => Array.from(x)), c.sampleRate, c.api, simd);
        const what = `${c.name} (${simd ? "SIMD" : "scalar"})`;
        if (Buffer.compare(Buffer.from(got.wav), expected) !== 0)
          throw new Error(`${what}: the page's render differs from vantrel-render's ` +
            `(${got.wav.length} and ${expected.length} bytes)`);
        const rows = got.coefficients;
        const same = rows.length === log.length && rows.every((row, r) =>
          row[0] === log[r][0] && row.slice(1).every((v, i) => v === Math.fround(log[r][2 + i])));
        if (!same) throw new Error(`${what}: the coefficients differ from the render command's log`);
        console.log(`${what}: ${expected.length} bytes equal, ${rows.length} coefficient rows equal`);
      }
    }
    // Wrong settings are refused with the reason, as the command refuses them.
    const refusals = await page.evaluate(async () => {
      const channels = [new Float32Array(64)];
      const tries = [{ rate: "1/8" }, { tempo: 500 }, { seed: -1 }, { sampleRate: 500 },
        { channels: [...channels, ...channels, ...channels] }];
      const said = [];
      for (const t of tries)
        said.push(await window.vantrel.render({ channels, sampleRate: 44100, ...t }).then(() => "", (e) => e.message));
      return said;
    });
    const expectedRefusals = [/^rate 1\/8: not a rate; the rates are 1\/6, .*, infinity$/, /^tempo: .*39 to 480/,
      /^seed: /, /^sampleRate: /, /3 channels .* downmix: true/];
    refusals.forEach((said, i) => {
      if (!expectedRefusals[i].test(said)) throw new Error(`refusal ${i}: "${said}"`);
    });
    if (errors.length) throw new Error(`the page reported: ${errors.join("; ")}`);
  });
});
