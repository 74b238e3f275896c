// Rasterises icon.svg into the page's PNG icons, which are committed so a build needs neither tool:
//   npm install playwright-core && node app/Web/icons/render.js
// Chromium draws the SVG as the browsers that show the icons do; ImageMagick's `convert` then reduces the
// opaque ones to a palette. The plain icons crop into the bloom and round the corners; the maskable ones
// and Apple's (which the system rounds itself) are the full-bleed drawing.
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const ROUNDED = [['icon-192.png', 192], ['icon-512.png', 512]];
const FULL_BLEED = [['icon-maskable-192.png', 192], ['icon-maskable-512.png', 512], ['apple-touch-icon.png', 180]];
const CROP = 1.12;
const CORNER = 0.22;

function markup(uri, size, rounded) {
  const image = (scale) => `<img src="${uri}" style="display:block;width:${size * scale}px;height:${size * scale}px;` +
    `margin:${-size * (scale - 1) / 2}px">`;
  if (!rounded)
    return image(1);
  return `<div style="width:${size}px;height:${size}px;border-radius:${size * CORNER}px;overflow:hidden">` +
    `${image(CROP)}</div>`;
}

(async () => {
  const folder = __dirname;
  const svg = fs.readFileSync(path.join(folder, 'icon.svg'));
  const uri = 'data:image/svg+xml;base64,' + svg.toString('base64');
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
  const jobs = [...ROUNDED.map((job) => [...job, true]), ...FULL_BLEED.map((job) => [...job, false])];
  for (const [name, size, rounded] of jobs) {
    const page = await browser.newPage({ viewport: { width: size, height: size } });
    await page.setContent(`<body style="margin:0;background:transparent">${markup(uri, size, rounded)}</body>`);
    const file = path.join(folder, name);
    await page.screenshot({ path: file, omitBackground: true });
    await page.close();
    if (!rounded)
      execFileSync('convert', [file, '-alpha', 'off', '-colors', '96', '-define', 'png:exclude-chunks=date,time',
        'PNG8:' + file]);
  }
  await browser.close();
})();
