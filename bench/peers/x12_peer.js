'use strict';
// Peer of the benchmark: parses an X12 file with node-x12's streaming parser and writes
// every segment it parsed as one JSON line (tag and element values) to the output file.
//
//   node x12_peer.js INPUT OUTPUT
const fs = require('fs');
const { X12Parser } = require('node-x12');

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node x12_peer.js INPUT OUTPUT');
  process.exit(2);
}

// Lines are gathered and written in large blocks, so the peer is timed on its parsing and
// not on one write call per segment.
const out = fs.openSync(output, 'w');
let pending = [];
let pendingBytes = 0;
function flush() {
  if (pending.length > 0) fs.writeSync(out, pending.join(''));
  pending = [];
  pendingBytes = 0;
}

let segments = 0;
fs.createReadStream(input, { highWaterMark: 64 * 1024 })
  .pipe(new X12Parser(false))
  .on('data', (segment) => {
    const line =
      JSON.stringify({ tag: segment.tag, elements: segment.elements.map((e) => e.value) }) + '\n';
    pending.push(line);
    pendingBytes += line.length;
    segments += 1;
    if (pendingBytes >= 64 * 1024) flush();
  })
  .on('end', () => {
    flush();
    fs.closeSync(out);
    if (segments === 0) {
      console.error('x12_peer: no segment parsed');
      process.exit(1);
    }
  })
  .on('error', (error) => {
    console.error(`x12_peer: ${error.message}`);
    process.exit(1);
  });
