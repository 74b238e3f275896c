// The web build's budgets, measured in Debian's headless Chromium with software WebGL on this machine:
// the download, gzipped; the first frame after navigation, cold (a new profile) and warm (the same profile
// again); and the frames of the largest first stage at 540x960.
//   node bench/web/Budgets.mjs   (site: build/web/site, or WATERBLOOM_WEB_SITE)
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzipSync } from 'node:zlib';

import { CHROMIUM, SOFTWARE_GL, chromium, openGame, openPage } from '../../tests/web/support/Game.mjs';
import { startSite } from '../../tests/web/support/Site.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = process.env.WATERBLOOM_WEB_SITE || join(ROOT, 'build/web/site');
const BUDGET = { downloadBytes: 4 * 1024 * 1024, firstFrameMilliseconds: 1500, frameMilliseconds: 16.7 };
const MEASURED_FRAMES = 300;
// Long enough for the camera to come in and the flowers to open.
const SETTLE_MILLISECONDS = 3000;
// Then up to this long for the page to judge whether it can draw its anti-alias pass at 60 a second: its
// frames are measured as the page goes on to draw them.
const QUALITY_MILLISECONDS = 5000;

function verdict(value, budget) {
  return value <= budget ? 'within budget' : 'OVER BUDGET';
}

async function downloadBytes() {
  let total = 0;
  const rows = [];
  // Every file of the site: the service worker fetches what the page itself did not.
  const entries = await readdir(SITE, { recursive: true, withFileTypes: true });
  const names = entries.filter((entry) => entry.isFile()).map((entry) => relative(SITE, join(entry.path, entry.name)));
  for (const name of names.sort()) {
    const bytes = gzipSync(await readFile(join(SITE, name)), { level: 9 }).length;
    total += bytes;
    rows.push(`    ${name.padEnd(28)} ${(bytes / 1024).toFixed(0).padStart(6)} KiB`);
  }
  return { total, rows };
}

// The first frame in a new profile, then again in the same one (its caches filled).
async function firstFrames(url) {
  const profile = await mkdtemp(join(tmpdir(), 'waterbloom-budget-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: CHROMIUM, headless: true,
    args: SOFTWARE_GL, viewport: { width: 540, height: 960 } });
  try {
    const page = await openPage(context);
    const times = [];
    for (const run of ['cold', 'warm']) {
      await openGame(page, url);
      times.push([run, await page.evaluate(() => Module._waterbloom_first_frame_milliseconds())]);
      // Lets the page register what it keeps for the next visit.
      await page.waitForTimeout(run === 'cold' ? 1500 : 0);
    }
    return times;
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

// The first stage with the most nodes: the page opens a level on its first stage.
async function largestFirstStage() {
  const folder = join(ROOT, 'game/GamePlay/Resources/MainLevels/Levels');
  let largest = { level: 0, nodes: -1 };
  for (const name of await readdir(folder)) {
    const match = /^Level(\d+)-1\.json$/.exec(name);
    if (!match)
      continue;
    const stage = JSON.parse(await readFile(join(folder, name), 'utf8'));
    const nodes = stage.custom_level_properties.Nodes.length;
    if (nodes > largest.nodes)
      largest = { level: Number(match[1]), nodes };
  }
  return largest;
}

const allowedCpus = (status) => /Cpus_allowed_list:\s*(\S+)/.exec(status)[1];

async function parentOf(pid) {
  const stat = await readFile(`/proc/${pid}/stat`, 'utf8').catch(() => '');
  // The command name, in brackets, may hold spaces; the parent follows the state after it.
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1] || 0);
}

async function isOurs(pid) {
  for (let parent = await parentOf(pid); parent > 1; parent = await parentOf(parent))
    if (parent === process.pid)
      return true;
  return false;
}

const OUR_CPUS = allowedCpus(await readFile('/proc/self/status', 'utf8'));

// SwiftShader starts a worker for every CPU of the machine, whatever the run was given, and pins them to the
// machine's CPUs, so a run confined to some CPUs (taskset) would draw on others, busy or not. They are all
// moved back onto the run's own, where they share those few CPUs.
async function keepBrowserOnOurCpus() {
  for (const pid of (await readdir('/proc')).filter((name) => /^\d+$/.test(name))) {
    if (!(await isOurs(pid)))
      continue;
    for (const thread of await readdir(`/proc/${pid}/task`).catch(() => [])) {
      const status = await readFile(`/proc/${pid}/task/${thread}/status`, 'utf8').catch(() => null);
      if (status && allowedCpus(status) !== OUR_CPUS)
        await promisify(execFile)('taskset', ['-pc', OUR_CPUS, thread]).catch(async (error) => {
          // A thread that ended meanwhile needs no move.
          if (await readFile(`/proc/${pid}/task/${thread}/status`).then(() => true, () => false))
            throw error;
        });
    }
  }
}

const smoothsEdges = (page) => page.evaluate(() => Module._waterbloom_smooths_edges() === 1);
// Now and then, so the board never rests and stops drawing.
const movePointer = (page) => page.mouse.move(20 + Math.random() * 40, 900);

// The page's frames as the browser paces them (at most the display's 60 a second): the time from the end of
// one to the end of the next, and the part the program itself took on the page's thread; with
// waitForDrawing, that part lasts until the drawing is done (a one-pixel read waits for it), which is what a
// frame costs whatever the pacing. The pointer moves now and then so the board never rests and stops drawing.
async function frameTimes(url, waitForDrawing) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: SOFTWARE_GL });
  try {
    const page = await openPage(await browser.newContext({ viewport: { width: 540, height: 960 } }));
    await openGame(page, url);
    await page.waitForTimeout(SETTLE_MILLISECONDS);
    await keepBrowserOnOurCpus();
    // The page's own choice of its pass comes first, where the address does not force one.
    const deadline = Date.now() + QUALITY_MILLISECONDS;
    while (!url.includes('aa=') && (await smoothsEdges(page)) && Date.now() < deadline) {
      await movePointer(page);
      await page.waitForTimeout(200);
    }
    await page.evaluate((wait) => {
      window.waterbloomFrames = { ends: [], work: [] };
      let started = 0;
      Module.preMainLoop = () => { started = performance.now(); };
      Module.postMainLoop = () => {
        // The module's WebGL context, a global of its script.
        if (wait)
          GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
        const now = performance.now();
        window.waterbloomFrames.ends.push(now);
        window.waterbloomFrames.work.push(now - started);
      };
    }, waitForDrawing);
    const count = () => page.evaluate(() => window.waterbloomFrames.ends.length);
    while ((await count()) < MEASURED_FRAMES + 1) {
      await movePointer(page);
      await page.waitForTimeout(200);
    }
    const { ends, work } = await page.evaluate(() => window.waterbloomFrames);
    const smooth = await smoothsEdges(page);
    // To the microsecond: the clock's steps are far coarser, and a difference of two of its readings can carry
    // a float's error that would put a frame of exactly 16.7 ms over a budget of 16.7.
    const intervals = ends.slice(1, MEASURED_FRAMES + 1).map((end, i) => Math.round((end - ends[i]) * 1000) / 1000);
    return { intervals: intervals.sort((a, b) => a - b), work: work.slice(1, MEASURED_FRAMES + 1).sort((a, b) => a - b),
      smooth };
  } finally {
    await browser.close();
  }
}

const median = (sorted) => sorted[Math.floor((sorted.length - 1) / 2)];

const site = await startSite(SITE);
try {
  const download = await downloadBytes();
  console.log(`download, gzipped: ${(download.total / 1048576).toFixed(2)} MiB ` +
    `(budget 4 MiB: ${verdict(download.total, BUDGET.downloadBytes)})`);
  console.log(download.rows.join('\n'));

  for (const [run, milliseconds] of await firstFrames(site.url))
    console.log(`first frame after navigation, ${run}: ${milliseconds.toFixed(0)} ms` +
      (run === 'cold' ? ` (budget 1500 ms: ${verdict(milliseconds, BUDGET.firstFrameMilliseconds)})` : ''));

  const largest = await largestFirstStage();
  const url = `${site.url}?level=${largest.level}`;
  const paced = await frameTimes(url, false);
  const drawn = await frameTimes(url, true);
  const pass = (run) => `the anti-alias pass ${run.smooth ? 'on' : 'off'}`;
  console.log(`frame of level ${largest.level} stage 1 (${largest.nodes} nodes) at 540x960 on CPUs ${OUR_CPUS}, median of ` +
    `${MEASURED_FRAMES}: ${median(paced.intervals).toFixed(1)} ms apart as the browser paces them, ${pass(paced)} ` +
    `(budget 16.7 ms: ${verdict(median(paced.intervals), BUDGET.frameMilliseconds)}); each costs ` +
    `${median(drawn.work).toFixed(1)} ms to the end of its drawing, ${pass(drawn)}, of which the program's own part ` +
    `is ${median(paced.work).toFixed(1)} ms`);
  // What the pass would cost where the page keeps it.
  const forced = await frameTimes(`${url}&aa=on`, false);
  const forcedDrawn = await frameTimes(`${url}&aa=on`, true);
  console.log(`  with the pass forced on (?aa=on): ${median(forced.intervals).toFixed(1)} ms apart, each costs ` +
    `${median(forcedDrawn.work).toFixed(1)} ms to the end of its drawing`);
} finally {
  await site.close();
}
