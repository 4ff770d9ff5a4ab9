'use strict';
// Peer of the benchmark: reads an EDIFACT file with the edifact package's Reader (which
// takes the delimiters from the UNA and validates the service segments) and writes every
// segment it read as one JSON line (name and the components of each element).
//
// The Reader reads one interchange: it looks for a UNA only at the start of what it is
// given. A batch file holds many interchanges, each with its own UNA, so each one goes to a
// fresh Reader.
//
//   node edifact_peer.js INPUT OUTPUT
const fs = require('fs');
const Reader = require('edifact/reader.js');

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node edifact_peer.js INPUT OUTPUT');
  process.exit(2);
}

// The Reader takes a document as one string; an interchange in UNOC is Latin-1.
const text = fs.readFileSync(input, 'latin1');
const out = fs.openSync(output, 'w');
let pending = [];
let pendingBytes = 0;
let count = 0;
function write(segments) {
  for (const segment of segments) {
    const line = JSON.stringify({ name: segment.name, elements: segment.elements }) + '\n';
    pending.push(line);
    pendingBytes += line.length;
    if (pendingBytes >= 64 * 1024) {
      fs.writeSync(out, pending.join(''));
      pending = [];
      pendingBytes = 0;
    }
  }
  count += segments.length;
}

let start = 0;
while (start < text.length) {
  let next = text.indexOf('\nUNA', start + 1);
  next = next < 0 ? text.length : next + 1;
  write(new Reader({ autoDetectEncoding: true }).parse(text.slice(start, next)));
  start = next;
}
if (pending.length > 0) fs.writeSync(out, pending.join(''));
fs.closeSync(out);
if (count === 0) {
  console.error('edifact_peer: no segment read');
  process.exit(1);
}
