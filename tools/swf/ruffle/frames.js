// node frames.js <port> <frames> <movie.swf> <w> <h> <fps> <paced> [...]: per
// movie, the median time of a frame of Ruffle (one frame of its clock, drawn
// and forced onto its canvas) over its first <frames> frames. Paced movies
// (a stream sound holds Ruffle's timeline) get one call per frame time.
const { chromium } = require('playwright-core');
(async () => {
  const [port, frames, ...rest] = process.argv.slice(2);
  for (let i = 0; i + 4 < rest.length; i += 5) {
    const [movie, w, h, fps, paced] = rest.slice(i, i + 5);
    // a browser of its own for each movie: one that played a spoken movie
    // before stops drawing the next ones
    const b = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required'] });
    let median = 0;
    for (let attempt = 0; attempt < 3 && median < 0.5; ++attempt) {
      const p = await b.newPage({ viewport: { width: +w, height: +h } });
      await p.goto(`http://127.0.0.1:${port}/frames.html?movie=${movie}&w=${w}&h=${h}`);
      await p.waitForFunction(() => window.loaded && document.querySelector('ruffle-player').shadowRoot.querySelector('canvas'), null, { timeout: 60000, polling: 50 });
      // calls that move no time let the player read the whole movie first
      await p.evaluate(() => { const t0 = performance.now(); for (let k = 0; k < 400 || performance.now() - t0 < 2000; ++k) window.step(0); });
      const ms = await p.evaluate(async ([n, f, paced]) => {
        const out = [], t0 = performance.now();
        for (let k = 0; k < n; ++k) {
          out.push(window.step(f));
          const wait = t0 + (k + 1) * f - performance.now();
          if (paced && wait > 0) await new Promise(r => setTimeout(r, wait));
        }
        return out;
      }, [+frames, 1000 / +fps, paced === '1']);
      ms.sort((a, b) => a - b);
      median = ms[Math.floor(ms.length / 2)];
      // a player that draws nothing at all (seen now and then) is started again
      if (median < 0.5) console.error(`frames: ${movie}: Ruffle drew nothing (median ${median.toFixed(2)} ms), again`);
      await p.close();
    }
    console.log(`${movie} ${median.toFixed(2)}`);
    await b.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
