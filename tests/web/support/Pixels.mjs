// The pixels of a screenshot, decoded by the browser itself (no image library needed): an RGBA array with
// its width and height.
export async function decodePng(page, png) {
  const decoded = await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, base64: btoa(binary) };
  }, png.toString('base64'));
  return { width: decoded.width, height: decoded.height, data: Buffer.from(decoded.base64, 'base64') };
}

// The pixel at (x, y) as [r, g, b] in 0..1.
export function pixelAt(image, x, y) {
  const index = (Math.round(y) * image.width + Math.round(x)) * 4;
  return [image.data[index] / 255, image.data[index + 1] / 255, image.data[index + 2] / 255];
}

export function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The toon shade's two bands: the cool shadow and full light.
const SHADOW = [0.66, 0.68, 0.78];

// How far a pixel is from a colour lit anywhere between shadow and full light.
export function shadedDistance(pixel, color) {
  let best = Infinity;
  for (let step = 0; step <= 20; ++step) {
    const light = SHADOW.map((band) => band + (1 - band) * (step / 20));
    best = Math.min(best, distance(pixel, color.map((channel, i) => channel * light[i])));
  }
  return best;
}
