// Shrinks the site's JavaScript in place: the compiler's runtime and the data loader
// come out with long local names and dead branches, and the phone downloads every byte.
// Top-level names stay, so the page and the program still find each other.
// Usage: node minify.cjs FILE.js...
'use strict';
const fs = require('fs');
const { minify } = require('terser');

(async () => {
  for (const file of process.argv.slice(2)) {
    const result = await minify(fs.readFileSync(file, 'utf8'), {
      ecma: 2017, compress: { passes: 2 }, mangle: true,
    });
    fs.writeFileSync(file, result.code);
  }
})().catch((e) => {
  console.error(`minify: ${e.message}`);
  process.exit(1);
});
