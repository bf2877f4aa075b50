// The plug-in's editor on the page's canvas, in Chromium: drawn from the
// embedded bitmaps (the background's pixels where no control lies) with
// text, a drag of the rate slider with the pointer captured changes the
// page's rate, a typed tempo in the text input over the canvas reaches the
// editor's tempo, and the coefficient sliders move with reported values.
// A fresh editor's pixels equal those of the Linux plug-in's editor in an X
// window (vantrel-screenshot under Xvfb), outside the coefficient sliders,
// which that tool has moved with audio. Keeps a screenshot of the editor.
// Arguments: the site, the node_modules folder, the background bitmap, a
// work folder, xvfb-run, vantrel-screenshot, the Linux stereo plug-in.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

import { runTest, withBrowser } from "./browser.mjs";

const [site, nodeModules, backgroundBmp, work, xvfbRun, screenshotTool, plugin] = process.argv.slice(2);
// Where vantrel-screenshot's coefficient sliders stand (moved by its audio).
const MOVED = { left: 120, top: 185, right: 390, bottom: 320 };

// 0xRRGGBB of a 24-bit bottom-up BMP's pixel.
function bmpPixel(bytes, x, y) {
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  const stride = Math.ceil((width * 3) / 4) * 4;
  const at = bytes.readUInt32LE(10) + (height - 1 - y) * stride + x * 3;
  return (bytes[at + 2] << 16) | (bytes[at + 1] << 8) | bytes[at];
}

const canvasPixels = (page, x0, y0, w, h) => page.$eval("#editor canvas", (c, x0, y0, w, h) =>
  Array.from(c.getContext("2d").getImageData(x0, y0, w, h).data), x0, y0, w, h);

runTest(async () => {
  mkdirSync(work, { recursive: true });
  const background = readFileSync(backgroundBmp);
  await withBrowser(nodeModules, site, async ({ page, url, errors }) => {
    await page.setViewport({ width: 1000, height: 900 });
    await page.goto(`${url}?rate=1/3&smoothing=20`);
    await page.waitForSelector("body[data-ready]");
    const canvas = await page.$("#editor canvas");
    const box = await canvas.boundingBox();
    if (Math.round(box.width) !== 483 || Math.round(box.height) !== 354)
      throw new Error(`the editor is ${box.width} x ${box.height}`);

    // The margin above the tabs is the background bitmap alone.
    const corner = await canvasPixels(page, 0, 0, 40, 10);
    for (let i = 0; i < 400; ++i) {
      const x = i % 40, y = Math.floor(i / 40);
      const got = (corner[4 * i] << 16) | (corner[4 * i + 1] << 8) | corner[4 * i + 2];
      if (got !== bmpPixel(background, x, y))
        throw new Error(`pixel ${x},${y}: ${got.toString(16)}, the bitmap has ${bmpPixel(background, x, y).toString(16)}`);
    }
    // The rate's text ("1/3") is drawn beside its slider: dark pixels there.
    const label = await canvasPixels(page, 360, 60, 40, 16);
    const dark = label.filter((v, i) => i % 4 === 0 && v < 80).length;
    if (dark < 5) throw new Error("no text beside the rate slider");

    // A drag of the rate handle to the right, the pointer captured even
    // outside the canvas, raises the rate.
    await page.mouse.move(box.x + 174, box.y + 68);
    await page.mouse.down();
    await page.mouse.move(box.x + 300, box.y + 68, { steps: 5 });
    await page.mouse.move(box.x + 600, box.y + 68, { steps: 5 });
    await page.mouse.up();
    const rate = await page.$eval("#rate", (e) => e.value);
    if (rate === "1/3") throw new Error(`the drag left the rate at ${rate}`);
    if (!(await page.evaluate(() => location.search)).includes(`rate=${rate}`))
      throw new Error("the address did not follow the drag");
    console.log(`drag: rate 1/3 -> ${rate}`);

    // The tempo field: a click opens the page's input over it; a typed tempo ends there.
    await page.mouse.click(box.x + 385, box.y + 108);
    await page.waitForFunction(() => document.activeElement?.classList.contains("editor-text"));
    await page.keyboard.type("133");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("editor").dataset.tempo !== undefined);
    const tempo = Number(await page.$eval("#editor", (e) => e.dataset.tempo));
    if (tempo !== Math.fround((133 - 39) / (480 - 39))) throw new Error(`typed 133, the editor's tempo is ${tempo}`);
    console.log(`typed tempo: 133 bpm -> ${tempo}`);

    // Coefficients reported from the audio move their sliders.
    const column = () => canvasPixels(page, 150, 190, 24, 120);
    const before = await column();
    await page.evaluate(() => window.vantrelEditor.setParameter(3, 0.95));
    await new Promise((r) => setTimeout(r, 150));
    const after = await column();
    if (before.every((v, i) => v === after[i])) throw new Error("the a0 slider did not move");
    await canvas.screenshot({ path: join(work, "editor.png") });
    console.log("coefficient slider followed; screenshot in", join(work, "editor.png"));

    // A fresh editor against the Linux plug-in's in an X window.
    const x11 = join(work, "x11-editor.png");
    execFileSync(xvfbRun, ["-a", "-s", "-screen 0 800x600x24 -noreset", screenshotTool, plugin, x11],
      { stdio: ["ignore", "ignore", "pipe"] });
    const differ = await page.evaluate(async (png, moved) => {
      const { EditorView } = await import("./editor.js");
      const { loadModule } = await import("./vantrel.js");
      const holder = document.body.appendChild(document.createElement("div"));
      const fresh = new EditorView(await loadModule(), holder, () => {});
      const ours = fresh.graphics.getImageData(0, 0, fresh.width, fresh.height).data;
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const theirs = new OffscreenCanvas(image.width, image.height).getContext("2d");
      theirs.drawImage(image, 0, 0);
      if (image.width !== fresh.width || image.height !== fresh.height) return -1;
      const data = theirs.getImageData(0, 0, image.width, image.height).data;
      let count = 0;
      for (let y = 0; y < image.height; ++y)
        for (let x = 0; x < image.width; ++x) {
          if (x >= moved.left && x < moved.right && y >= moved.top && y < moved.bottom) continue;
          const i = 4 * (y * image.width + x);
          if (ours[i] !== data[i] || ours[i + 1] !== data[i + 1] || ours[i + 2] !== data[i + 2]) ++count;
        }
      return count;
    }, readFileSync(x11).toString("base64"), MOVED);
    if (differ !== 0) throw new Error(`the canvas differs from the X11 editor in ${differ} pixels`);
    console.log("a fresh editor's canvas equals the X11 editor's pixels outside the coefficient sliders");
    if (errors.length) throw new Error(`the page reported: ${errors.join("; ")}`);
  });
});
