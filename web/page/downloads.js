// What a program's page offers to download, and how it shows a picture: a link that
// downloads a Blob by its file name, a size in words, and a picture in its figure with
// its download links beneath.

// A size for people: bytes up to 10 000, then kB, MB or GB with a decimal.
export function size_text(bytes) {
  if (bytes < 10000) return `${bytes} bytes`;
  const [scale, unit] = bytes < 1e6 ? [1e3, 'kB'] : bytes < 1e9 ? [1e6, 'MB'] : [1e9, 'GB'];
  return `${(bytes / scale).toFixed(1)} ${unit}`;
}

export function download_link(file_name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = file_name;
  link.textContent = file_name;
  return link;
}

// figure (a <figure>) made to show picture ({ name, svg, description, readable_width }),
// with the download links of the picture and of also ([name, Blob], the files it was
// drawn from) beneath it.
export function show_picture(figure, picture, also = []) {
  const svg = new Blob([picture.svg], { type: 'image/svg+xml' });
  // On a narrow screen the picture keeps a size at which its labels read, and its box
  // scrolls sideways.
  const box = document.createElement('div');
  box.className = 'picture';
  box.tabIndex = 0;
  box.setAttribute('role', 'group');
  box.setAttribute('aria-label', picture.name);
  const image = document.createElement('img');
  image.src = URL.createObjectURL(svg);
  image.alt = picture.description;
  image.style.minWidth = `${picture.readable_width}px`;
  box.append(image);
  const caption = document.createElement('figcaption');
  caption.append(download_link(picture.name, svg));
  for (const [name, blob] of also) caption.append(' ', download_link(name, blob));
  figure.replaceChildren(box, caption);
}
