// Byte chunks made one: the program's worker hands bytes over to the page in batches,
// each gathered from the chunks the program and its line discipline wrote.

// The bytes of chunks (arrays of byte values), one after the other, in a buffer of their
// own (which the worker hands over to the page).
export function joined(chunks) {
  const all = new Uint8Array(chunks.reduce((sum, bytes) => sum + bytes.length, 0));
  let at = 0;
  for (const bytes of chunks) {
    all.set(bytes, at);
    at += bytes.length;
  }
  return all;
}
