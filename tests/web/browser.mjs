// The system's Chromium under puppeteer-core for the web tests: headless,
// a fresh profile, nothing fetched from the network, the site served on the
// loopback address. Debian's /usr/bin/chromium is a wrapper script; the
// browser itself is /usr/lib/chromium/chromium.
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serve } from "../../web/serve.mjs";

export const CHROMIUM = process.env.VANTREL_CHROMIUM ?? "/usr/lib/chromium/chromium";

// Serves `site`, opens `page` in a new browser; `use({ page, browser, url })`
// runs the test; everything is stopped afterwards, also on a failure.
export async function withBrowser(nodeModules, site, use) {
  const puppeteer = createRequire(join(nodeModules, "x.js"))("puppeteer-core");
  const server = await serve(site, 0);
  const profile = mkdtempSync(join(tmpdir(), "vantrel-chromium-"));
  let browser = null;
  try {
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
      `--user-data-dir=${profile}`];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile });
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    const url = `http://127.0.0.1:${server.address().port}/`;
    await use({ page, browser, url, errors });
  } finally {
    await browser?.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Runs `main`, prints its error and exits 1 on a failure; gives up after `seconds`.
export function runTest(main, seconds = 120) {
  const guard = setTimeout(() => { console.error(`timed out after ${seconds} s`); process.exit(1); }, seconds * 1000);
  main().then(() => { clearTimeout(guard); process.exit(0); },
    (e) => { console.error(e?.stack ?? e); process.exit(1); });
}
