// The page as a user meets it, in Chromium: settings from the address, a
// chosen WAV rendered and downloaded as the render command writes it, live
// play through the worklet (run offline) giving the render's samples, the
// built-in clip played live, a clear message for each bad file (a two-hour one from its
// header alone) and for a browser without
// wasm SIMD or AudioWorklet. Keeps a screenshot.
// Arguments: the site, the node_modules folder, the native render command,
// a work folder.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { floatWav } from "../../web/site/wav.js";
import { runTest, withBrowser } from "./browser.mjs";

const [site, nodeModules, renderCommand, work] = process.argv.slice(2);

function tone(channels, sampleRate, seconds) {
  const frames = Math.round(sampleRate * seconds);
  return Array.from({ length: channels }, (_, c) => Float32Array.from({ length: frames },
    (_, i) => 0.5 * Math.sin((2 * Math.PI * (220 + 110 * c) * i) / sampleRate) + 0.3 * Math.sin(i * i * 1e-7)));
}

// A float WAV whose header says two hours of stereo at 48 kHz, with a
// moment of audio: the page must refuse it from the header alone.
function twoHourHeader() {
  const bytes = floatWav(tone(2, 48000, 0.01), 48000);
  const view = new DataView(bytes.buffer);
  view.setUint32(54, 2 * 3600 * 48000 * 2 * 4, true);
  return bytes;
}

const message = (page) => page.$eval("#message", (e) => e.textContent);
const what = (page) => page.$eval("#what", (e) => e.textContent);

runTest(async () => {
  mkdirSync(work, { recursive: true });
  const input = join(work, "take.wav");
  const output = join(work, "take-native.wav");
  writeFileSync(input, floatWav(tone(2, 48000, 1.5), 48000));
  execFileSync(renderCommand, ["--seed", "5", "--tempo", "97", "--rate", "1/3", "--smoothing", "20", "--mix", "80",
    "--no-progress", input, output], { stdio: ["ignore", "ignore", "pipe"] });

  await withBrowser(nodeModules, site, async ({ page, browser, url, errors }) => {
    await page.setViewport({ width: 1000, height: 800 });
    await page.goto(`${url}?rate=1/3&tempo=97&smoothing=20&mix=80&seed=5`);
    await page.waitForSelector("body[data-ready]");
    const fields = await page.$$eval("#rate, #tempo, #smoothing, #mix, #seed", (all) => all.map((e) => e.value));
    if (fields.join(" ") !== "1/3 97 20 80 5") throw new Error(`the address gave ${fields.join(" ")}`);

    // A chosen file, rendered and downloaded: the render command's bytes.
    await (await page.$("#file")).uploadFile(input);
    await page.waitForFunction(() => !document.getElementById("render").disabled);
    await page.click("#render");
    await page.waitForSelector("#downloads a");
    const downloaded = await page.$eval("#downloads a", async (a) =>
      Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer())));
    if (Buffer.compare(Buffer.from(downloaded), readFileSync(output)) !== 0)
      throw new Error("the downloaded float WAV differs from vantrel-render's output");
    const links = await page.$$eval("#downloads a", (all) => all.map((a) => a.download));
    if (links.length !== 3) throw new Error(`downloads: ${links.join(", ")}`);
    await page.screenshot({ path: join(work, "page.png") });
    console.log("chosen file: the download equals vantrel-render's output; screenshot in", join(work, "page.png"));

    // Live play's graph, run offline: the worklet gives the render's samples.
    const live = await page.evaluate(async () => {
      const { render, renderSettings, Engine, loadModule } = await import("./vantrel.js");
      const { makeClip } = await import("./clip.js");
      const sampleRate = 44100;
      const channels = makeClip(sampleRate, 1);
      const options = { channels, sampleRate, seed: 9, rate: "1/2", tempo: 133, smoothing: 10, block: 128 };
      const expected = await render(options);
      const engine = new Engine(await loadModule());
      const context = new OfflineAudioContext(2, channels[0].length, sampleRate);
      await context.audioWorklet.addModule("worklet.js");
      const node = new AudioWorkletNode(context, "vantrel", {
        numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [2], channelCount: 2,
        channelCountMode: "explicit", channelInterpretation: "discrete",
        processorOptions: { module: await loadModule(), settings: renderSettings(engine, options) },
      });
      const buffer = context.createBuffer(2, channels[0].length, sampleRate);
      channels.forEach((c, i) => buffer.copyToChannel(c, i));
      const source = new AudioBufferSourceNode(context, { buffer });
      source.connect(node).connect(context.destination);
      source.start();
      const played = await context.startRendering();
      let differ = 0;
      for (let c = 0; c < 2; ++c) {
        const got = played.getChannelData(c);
        for (let i = 0; i < got.length; ++i) if (got[i] !== expected.channels[c][i]) ++differ;
      }
      return { differ, frames: channels[0].length };
    });
    if (live.differ !== 0) throw new Error(`live play: ${live.differ} samples differ from the render`);
    console.log(`live play through the worklet: ${live.frames} frames equal the render's`);

    // The built-in clip, played live: the worklet's reports move the meters.
    await page.click("#clip");
    if (!/^clip: 2 channels, 44100 Hz/.test(await what(page))) throw new Error(`clip: ${await what(page)}`);
    const meters = () => page.$$eval(".meter b", (all) => all.map((b) => b.textContent).join(" "));
    const still = await meters();
    await page.click("#play");
    await page.waitForFunction((m) => Array.from(document.querySelectorAll(".meter b"), (b) => b.textContent)
      .join(" ") !== m, { timeout: 10000 }, still);
    await page.click("#play");
    if ((await page.$eval("#play", (e) => e.textContent)) !== "Play") throw new Error("live play did not stop");
    console.log(`live play: the coefficients moved (${await meters()})`);

    // Bad files: each one said, none taken.
    const bad = [
      ["empty.wav", new Uint8Array(0), /empty/],
      ["noise.mp3", Uint8Array.from({ length: 4000 }, (_, i) => (i * 7919) & 255), /cannot decode/],
      ["silent.wav", floatWav([new Float32Array(0)], 44100), /no audio/],
      ["two-hours.wav", twoHourHeader(), /^two-hours.wav: 120 minutes; the page takes up to 30/],
    ];
    for (const [name, bytes, said] of bad) {
      const path = join(work, name);
      writeFileSync(path, bytes);
      await page.$eval("#message", (e) => { e.textContent = ""; });
      await (await page.$("#file")).uploadFile(path);
      await page.waitForFunction(() => document.getElementById("message").textContent !== "");
      if (!said.test(await message(page))) throw new Error(`${name}: "${await message(page)}"`);
    }
    // A 5.1 file at 8 kHz and a 192 kHz one are taken (the former folded).
    for (const [name, channels, rate, said] of [["six.wav", 6, 8000, /6 channels, 8000 Hz.*folded/],
      ["high.wav", 2, 192000, /2 channels, 192000 Hz/]]) {
      const path = join(work, name);
      writeFileSync(path, floatWav(tone(channels, rate, 0.2), rate));
      await (await page.$("#file")).uploadFile(path);
      await page.waitForFunction((n) => document.getElementById("what").textContent.startsWith(n), {}, name);
      if (!said.test(await what(page))) throw new Error(`${name}: "${await what(page)}"`);
    }
    console.log("bad and unusual files: each said");
    if (errors.length) throw new Error(`the page reported: ${errors.join("; ")}`);

    // A browser without wasm SIMD and without AudioWorklet: the scalar
    // module renders the same file, live play says why it cannot start.
    const plain = await browser.newPage();
    await plain.evaluateOnNewDocument(() => {
      WebAssembly.validate = () => false;
      delete window.AudioWorkletNode;
    });
    await plain.goto(url);
    await plain.waitForSelector("body[data-ready]");
    if (!/no WebAssembly SIMD/.test(await message(plain))) throw new Error(`no SIMD: "${await message(plain)}"`);
    await (await plain.$("#file")).uploadFile(input);
    await plain.waitForFunction(() => !document.getElementById("play").disabled);
    await plain.click("#play");
    await plain.waitForFunction(() => /needs AudioWorklet/.test(document.getElementById("message").textContent));
    console.log("no SIMD, no AudioWorklet: each said");
  });
});
