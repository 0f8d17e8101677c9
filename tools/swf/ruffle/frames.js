// node frames.js <port> <frames> <movie.swf> <w> <h> <fps> <paced> [...]: per
// movie, the median time of a frame of Ruffle (one frame of its clock, drawn
// and forced onto its canvas) over its first <frames> frames. Paced movies
// (a stream sound holds Ruffle's timeline) get one call per frame time.
const { chromium } = require('playwright-core');
(async () => {
  const [port, frames, ...rest] = process.argv.slice(2);
  const b = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--autoplay-policy=no-user-gesture-required'] });
  for (let i = 0; i + 4 < rest.length; i += 5) {
    const [movie, w, h, fps, paced] = rest.slice(i, i + 5);
    const p = await b.newPage({ viewport: { width: +w, height: +h } });
    await p.goto(`http://127.0.0.1:${port}/frames.html?movie=${movie}&w=${w}&h=${h}`);
    await p.waitForFunction(() => window.loaded && document.querySelector('ruffle-player').shadowRoot.querySelector('canvas'), null, { timeout: 60000, polling: 50 });
    // calls that move no time let the player read the whole movie first
    await p.evaluate(() => { for (let k = 0; k < 400; ++k) window.step(0); });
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
    console.log(`${movie} ${ms[Math.floor(ms.length / 2)].toFixed(2)}`);
    await p.close();
  }
  await b.close();
})().catch(e => { console.error(e); process.exit(1); });
