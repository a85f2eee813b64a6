// Renders every label of a ZPL job with zpl-renderer-js (an independent ZPL
// renderer) and writes each as PREFIX-N.png and, as dots, PREFIX-N.pbm.
//   node zpl_render.cjs MODULES-DIR JOB.zpl WIDTH-MM HEIGHT-MM DOTS-PER-MM PREFIX
const path = require("node:path");
const fs = require("node:fs");
const [modules, job, widthMm, heightMm, dpmm, prefix] = process.argv.slice(2);
const { ready } = require(path.join(modules, "zpl-renderer-js"));
const { PNG } = require(path.join(modules, "pngjs"));

(async () => {
  const { api } = await ready;
  const zpl = fs.readFileSync(job, "latin1");
  const labels = zpl.split("^XZ").slice(0, -1).map((text) => text + "^XZ");
  for (let n = 1; n <= labels.length; n++) {
    const base64 = await api.zplToBase64Async(labels[n - 1], Number(widthMm), Number(heightMm), Number(dpmm));
    const bytes = Buffer.from(base64, "base64");
    fs.writeFileSync(`${prefix}-${n}.png`, bytes);
    const png = PNG.sync.read(bytes);
    const rowBytes = (png.width + 7) >> 3;
    const bits = Buffer.alloc(rowBytes * png.height);
    for (let y = 0; y < png.height; y++)
      for (let x = 0; x < png.width; x++) {
        const at = (y * png.width + x) * 4;
        const [r, g, b, a] = png.data.subarray(at, at + 4);
        const luma = a < 128 ? 255 : Math.floor((r * 299 + g * 587 + b * 114) / 1000);
        if (luma < 128) bits[y * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
      }
    fs.writeFileSync(`${prefix}-${n}.pbm`, Buffer.concat([Buffer.from(`P4\n${png.width} ${png.height}\n`), bits]));
  }
  console.log(labels.length);
  process.exit(0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
