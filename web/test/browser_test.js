// Drives the browser build in Debian's headless Chromium (puppeteer-core over the DevTools
// protocol) against a server of its own on 127.0.0.1:
//   1. the page loads; splash, title and field appear (screenshots in --shots);
//   2. clicks pass the title, the story pages and the first tutorial page; coins rise;
//   3. after the page is hidden and reloaded the save is back (day count and coins);
//   4. the title's report is fetched; a failed fetch, a full IndexedDB quota and a missing or damaged asset pack each give a
//      message, and the save kept before is still there afterwards.
// Prints the figures (time to first frame, frame time) as one JSON line "web figures: {...}".
//   usage: node browser_test.js --root build-web --shots DIR [--chromium /usr/bin/chromium]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { createServer, listen } = require("../tools/serve.js");

const args = process.argv.slice(2);
const option = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
const root = option("--root", "build-web");
const shots = option("--shots", path.join(root, "test-shots"));
const chromium = option("--chromium", "/usr/bin/chromium");
const kWidth = 1184;
const kHeight = 720;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The server: the build as it is, unless the current mode breaks the asset pack.
let packMode = "good";
// The promotion server's side: the start report is answered, the reward request is cut off.
const promotionRequests = [];
function promotionHook(request, response) {
  if (request.url === "/Client/GameStart.aspx") {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      promotionRequests.push({ method: request.method, type: request.headers["content-type"], body });
      response.writeHead(200, { "Content-Type": "text/plain" }).end("1|ok");
    });
    return true;
  }
  if (request.url === "/Client/RewardCheck.aspx") {
    request.socket.destroy();
    return true;
  }
  return false;
}

function packHook(request, response) {
  if (promotionHook(request, response)) return true;
  if (!request.url.startsWith("/frostdig.data")) return false;
  if (packMode === "missing") {
    response.writeHead(404).end();
    return true;
  }
  if (packMode === "damaged") {
    const bytes = fs.readFileSync(path.join(root, "frostdig.data"));
    bytes[bytes.length >> 1] ^= 0xff;
    response.writeHead(200, { "Content-Type": "application/octet-stream" }).end(bytes);
    return true;
  }
  return false;
}

async function status(page) {
  return page.evaluate(() =>
    window.Module && Module._frostdig_status && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._frostdig_status())) : null);
}

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await status(page);
    if (last && test(last)) return last;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
}

// A click at a point of the 1184 x 720 design space (origin bottom left).
async function tap(page, x, y) {
  await page.mouse.click(x, kHeight - y, { delay: 30 });
}

// A finger's tap there.
async function touch(page, x, y) {
  await page.touchscreen.tap(x, kHeight - y);
}

async function shot(page, name) {
  const file = path.join(shots, name + ".png");
  await page.screenshot({ path: file });
  return file;
}

// Hides the page as switching tabs does, and waits until the save reached IndexedDB.
async function hideAndWaitForCopy(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  return waitFor(page, "the save copied to IndexedDB", (s) => !s.copyPending || s.copyFailing, 10000);
}

async function startGame(page, url, consoleLines) {
  consoleLines.length = 0;
  await page.goto(url, { waitUntil: "load" });
  await waitFor(page, "the title", (s) => s.scene === "title" && !s.transition, 30000);
  // On a later start the title first shows the daily bonus: its close button sits at (592, 228),
  // and where no popup is up a touch there starts the game.
  for (let i = 0; i < 5 && (await status(page)).scene === "title"; ++i) {
    await sleep(300);
    await tap(page, 592, 228);
    await sleep(1000);
  }
  return waitFor(page, "the field", (s) => s.scene === "field" && !s.transition, 15000);
}

async function noticeText(page) {
  return page.evaluate(() => document.getElementById("notice").textContent);
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = createServer(root, packHook);
  const port = await listen(server, 0);
  const origin = `http://127.0.0.1:${port}`;
  const url = `${origin}/?promo_host=127.0.0.1&promo_port=${port}&icon_port=${port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "frostdig-chromium-"));
  const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", `--window-size=${kWidth},${kHeight}`];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  // One Chromium on one profile at a time; a step that needs a fresh browser process (the quota
  // a page sees is fixed while the browser holds the origin's database open) starts another.
  let browser = null;
  const consoleLines = [];
  const log = path.join(shots, "console.log");
  fs.writeFileSync(log, "");
  async function launch() {
    if (browser) await browser.close();
    browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags,
                                       userDataDir: profile,
                                       defaultViewport: { width: kWidth, height: kHeight, hasTouch: true } });
    const opened = (await browser.pages())[0] || (await browser.newPage());
    const keep = (line) => {
      consoleLines.push(line);
      fs.appendFileSync(log, line + "\n");
    };
    opened.on("console", (message) => keep(message.text()));
    opened.on("pageerror", (error) => keep("page error: " + error.message));
    return opened;
  }
  const figures = {};
  try {
    let page = await launch();

    // 1. Splash, title, story pages, field.
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: "load" });
    const splash = await waitFor(page, "the splash", (s) => s.scene === "splash" && s.drawn > 2, 30000);
    figures.firstFrameMs = Math.round(splash.firstFrameMs);
    figures.pageLoadToSplashMs = Date.now() - loadStart;
    console.log(`screenshot ${await shot(page, "1-splash")}`);
    await waitFor(page, "the title", (s) => s.scene === "title" && !s.transition, 10000);
    await sleep(300);
    console.log(`screenshot ${await shot(page, "2-title")}`);
    await tap(page, 592, 360);
    let s = await waitFor(page, "the story pages", (t) => t.scene === "intro" && !t.transition, 10000);
    check(s.page === 0, "a click on the title opens the story at its first page");
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(sound === "running", `sound runs after the first click (${sound})`);
    await touch(page, 1102, 46);
    s = await waitFor(page, "the next story page", (t) => t.page >= 1, 5000);
    await sleep(500);
    s = await status(page);
    check(s.page === 1, `a finger's tap on the story's next button turns one page (page ${s.page})`);
    await tap(page, 82, 46);
    s = await waitFor(page, "the field", (t) => t.scene === "field" && !t.transition, 10000);
    await sleep(300);
    console.log(`screenshot ${await shot(page, "3-field-tutorial")}`);
    check(s.popup === 1 || s.story >= 0, `the field opens with its tutorial (story ${s.story}, popup ${s.popup})`);
    const coinsAtStart = s.coins;

    // 2. Every tutorial page that comes up is tapped on; the soldiers meanwhile earn coins.
    let taps = 0;
    let firstPageShot = false;
    const storyAtStart = s.story;
    for (const end = Date.now() + 120000; Date.now() < end && s.coins <= coinsAtStart; s = await status(page)) {
      if (s.popup === 1) {
        if (!firstPageShot) {
          console.log(`screenshot ${await shot(page, "4-tutorial-page")}`);
          firstPageShot = true;
        }
        await tap(page, 592, 560);
        ++taps;
      }
      await sleep(400);
    }
    check(taps > 0 && s.popup === 0, `taps pass the tutorial pages (${taps} taps, story ${storyAtStart} -> ${s.story})`);
    check(s.coins > coinsAtStart, `coins rise on the field (${coinsAtStart} -> ${s.coins})`);
    await sleep(1000);
    console.log(`screenshot ${await shot(page, "4-field-coins")}`);
    const measured = await status(page);
    figures.frameMs = Number(measured.frameMs.toFixed(3));
    figures.framesDrawn = measured.drawn;

    // 3. The title's start report reached the server as a form; the reward request, cut off by the
    // server, is reported in the console while the game goes on.
    const report = promotionRequests[0];
    check(report && report.method === "POST" && report.type === "application/x-www-form-urlencoded" &&
          /^UserKey=.+&AppKey=9hpzwdtmcxa$/.test(report.body), "the start report is fetched: " + JSON.stringify(report));
    const failed = consoleLines.find((line) => /http: .*RewardCheck.*failed/.test(line));
    check(Boolean(failed), "a failed fetch is reported in the console: " + (failed || "none"));

    // 4. Hidden, the page saves; reloaded, the save is back.
    s = await hideAndWaitForCopy(page);
    check(!s.copyFailing, "hiding the page copies the save to IndexedDB");
    let saved = { coins: s.coins, day: s.day };
    s = await startGame(page, url, consoleLines);
    check(s.coins === saved.coins && s.day === saved.day,
          `after a reload the save is back (coins ${saved.coins} -> ${s.coins}, day ${saved.day} -> ${s.day})`);
    // Leaving a page saves it too: each step hides its page first, so the save it leaves is known.
    s = await hideAndWaitForCopy(page);
    saved = { coins: s.coins, day: s.day };

    // 5. IndexedDB full: the copy fails with a message, and the save kept before survives.
    page = await launch();
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
    s = await startGame(page, url, consoleLines);
    await waitFor(page, "more coins", (t) => t.coins > saved.coins, 90000);
    s = await hideAndWaitForCopy(page);
    const notice = await noticeText(page);
    check(s.copyFailing && /could not be saved/.test(notice), `a full IndexedDB quota gives a message: "${notice}"`);
    check(consoleLines.some((line) => /did not keep the save/.test(line)), "... and a console line");
    console.log(`screenshot ${await shot(page, "5-quota-full")}`);
    s = await startGame(page, url, consoleLines);
    check(s.coins === saved.coins && s.day === saved.day,
          `the save kept before the full quota is intact (coins ${s.coins}, day ${s.day})`);
    s = await hideAndWaitForCopy(page);
    page = await launch();

    // 6. A missing or damaged asset pack: a message, no game, and the save untouched.
    for (const mode of ["missing", "damaged"]) {
      packMode = mode;
      consoleLines.length = 0;
      await page.goto(url, { waitUntil: "load" });
      let text = "";
      for (let i = 0; i < 100 && !text; ++i) {
        await sleep(100);
        text = await noticeText(page);
      }
      check(/could not be loaded/.test(text) && (await status(page)) === null,
            `a ${mode} asset pack gives a message and starts nothing: "${text}"`);
      console.log(`screenshot ${await shot(page, "6-pack-" + mode)}`);
    }
    packMode = "good";
    s = await startGame(page, url, consoleLines);
    check(s.coins === saved.coins && s.day === saved.day,
          `the save is still there after the broken loads (coins ${s.coins}, day ${s.day})`);
    const errors = consoleLines.filter((line) => /page error|Aborted/.test(line));
    check(errors.length === 0, "no script error on the page" + (errors.length ? ": " + errors[0] : ""));
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log("web figures: " + JSON.stringify(figures));
  if (failures) {
    console.error(`${failures} check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error("FAIL " + (error.stack || error));
  process.exit(1);
});
