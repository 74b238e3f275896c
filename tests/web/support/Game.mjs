// Driving the game's page in Debian's headless Chromium: launching, opening the page, and reading what the
// running program reports through its exports.
import { chromium } from 'playwright-core';

export { chromium };

export const CHROMIUM = process.env.WATERBLOOM_CHROMIUM || '/usr/bin/chromium';
// WebGL2 on the CPU: the machines that run this have no GPU.
export const SOFTWARE_GL = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

export function launchBrowser(extraArguments = []) {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: [...SOFTWARE_GL, ...extraArguments] });
}

// A page whose console errors, uncaught exceptions and log lines are kept for the test to look at.
export async function openPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.lines = [];
  page.on('console', (message) => {
    page.lines.push(message.text());
    if (message.type() === 'error')
      page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  return page;
}

export function framesRun(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? Module._waterbloom_frames_run() : 0));
}

export async function describeScreen(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('waterbloom_describe_screen', 'string', [], [])));
}

// Navigates and waits until the program has run `frames` frames.
export async function openGame(page, url, frames = 1, timeout = 30000) {
  await page.goto(url);
  await page.waitForFunction((count) => window.Module && Module.calledRun && Module._waterbloom_frames_run() >= count,
    frames, { timeout, polling: 50 });
}

// Waits until the screen report passes the test, and returns it.
export async function waitForScreen(page, test, timeout = 20000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const report = await describeScreen(page);
    if (test(report))
      return report;
    if (Date.now() > deadline)
      throw new Error('the screen never showed what was waited for; last report: ' + JSON.stringify(report));
    await page.waitForTimeout(100);
  }
}

// What the page would do when the tab goes to the background or comes back: the browser's own visibility
// cannot be changed from outside, so its state and event are played as the browser sends them.
export function setPageHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, 'visibilityState', { value: isHidden ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
