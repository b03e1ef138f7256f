// The test page's command line: ?args= split at spaces, checked against the options a test
// may give, each at most once. Loaded before page.js by the test page only (the browser
// test serves it as test.html); the shipped page never reads its address. The game then
// keeps its progress in a test store of its own, never the player's.
'use strict';

(function () {
  // Option -> how many values follow it.
  const allowed = {
    '--seed': 1, '--script': 1, '--window': 1, '--safe-area': 1, '--screen': 1,
    '--start-level': 2, '--fixed-dt': 1, '--now': 1, '--frames': 1, '--platform': 1, '--fast': 0,
  };
  const words = (new URLSearchParams(location.search).get('args') || '').split(/\s+/).filter((a) => a.length > 0);
  const args = [];
  const seen = new Set();
  let refused = null;
  for (let i = 0; i < words.length && refused === null; i++) {
    const option = words[i];
    if (!Object.prototype.hasOwnProperty.call(allowed, option)) {
      refused = 'the test page does not take ' + JSON.stringify(option);
    } else if (seen.has(option)) {
      refused = 'the test page takes ' + option + ' once';
    } else if (i + allowed[option] >= words.length) {
      refused = option + ' needs a value';
    } else {
      seen.add(option);
      args.push(option, ...words.slice(i + 1, i + 1 + allowed[option]));
      i += allowed[option];
    }
  }
  window.wordwheelTest = refused === null ? { args } : { refused };
})();
