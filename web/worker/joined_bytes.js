// Byte chunks made one: the page's terminal and the program's worker hand bytes over in
// batches, which each gathers from the chunks it was given.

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
