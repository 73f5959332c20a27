// The picture: the original or the enhanced one (the key E and the control),
// the enhanced picture's finer pictures, and the show's own picture as a
// PNG to download (F12).
import { page } from "./state.js";

const pictureButton = document.getElementById("picture");

// The enhanced picture's finer pictures: the data set's pictures drawn four
// times larger, in the program's finer folder beside the page, which the data
// package leaves out. Fetched once a page, when that picture is first asked
// for, and put in each program's file system for it to read; a host without
// them (a missing file, a failed fetch) leaves the show its own pictures,
// smoothed.
const finerFolderOf = (instance) => instance.UTF8ToString(instance._webFinerPictureFolder());
let finerDownload = null; // a promise of [name, bytes] for every file found
function downloadFinerPictures(folder, names) {
  if (!finerDownload) {
    finerDownload = Promise.all(names.map(async (name) => {
      try {
        const response = await fetch(`${folder}/${name}`);
        return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
      } catch (e) {
        return null;
      }
    })).then((files) => files.filter(Boolean));
  }
  return finerDownload;
}

export async function placeFinerPictures(instance) {
  const folder = finerFolderOf(instance);
  const names = instance.UTF8ToString(instance._webFinerPictureFiles()).split("\n").filter(Boolean);
  const files = await downloadFinerPictures(folder, names);
  if (instance.finerPlaced) return;
  instance.finerPlaced = true;
  if (files.length === 0) return;
  instance.FS.mkdir(`/${folder}`);
  for (const [name, bytes] of files) instance.FS.writeFile(`/${folder}/${name}`, bytes);
}

// The program reads them once: its file system's copy is let go.
export function dropFinerPictures(instance) {
  const folder = `/${finerFolderOf(instance)}`;
  if (!instance.finerPlaced || !instance.FS.analyzePath(folder).exists) return;
  for (const name of instance.FS.readdir(folder)) {
    if (name !== "." && name !== "..") instance.FS.unlink(`${folder}/${name}`);
  }
  instance.FS.rmdir(folder);
}

export function showPicture(enhanced) {
  page.picture = enhanced ? "enhanced" : "original";
  pictureButton.setAttribute("aria-pressed", String(enhanced));
}

// The key E and the control: the other picture than the one last asked for,
// so that two quick presses come back to where they started.
let wantedEnhanced = null;
const drawing = () => ["running", "still"].includes(page.state);
export async function switchPicture() {
  const instance = page.instance;
  if (!drawing() || !instance) return;
  const enhanced = !(wantedEnhanced === null ? page.picture === "enhanced" : wantedEnhanced);
  wantedEnhanced = enhanced;
  if (enhanced) await placeFinerPictures(instance);
  // A later press, the end of the show or another run may have come first.
  if (wantedEnhanced !== enhanced || instance !== page.instance || !drawing()) return;
  wantedEnhanced = null;
  showPicture(instance._webChoosePicture(enhanced ? 1 : 0) === 1);
  if (enhanced) dropFinerPictures(instance); // read the first time
}

// A fresh program draws the address's picture, whatever was asked of the
// one before.
export function startPicture(enhanced) {
  showPicture(enhanced);
  wantedEnhanced = null;
}

export function watchPictureControl() {
  pictureButton.addEventListener("click", (event) => {
    event.stopPropagation();
    switchPicture();
  });
}

// F12: the show's own picture (RGB rows top-down in the program's memory,
// copied at once) as a PNG the browser downloads.
export function downloadPicture(heap, at, width, height, name) {
  const image = new ImageData(width, height);
  for (let from = at, to = 0; to < image.data.length; from += 3, to += 4) {
    image.data[to] = heap[from];
    image.data[to + 1] = heap[from + 1];
    image.data[to + 2] = heap[from + 2];
    image.data[to + 3] = 255;
  }
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  canvas.getContext("2d").putImageData(image, 0, 0);
  canvas.toBlob((blob) => {
    if (!blob) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    // Let go once the browser has surely taken it.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }, "image/png");
}
