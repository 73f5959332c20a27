// The screens around the show: the start screen, which waits for the click
// or tap that browsers ask before any sound and tells why an address was
// refused, and the end screen, which offers the show again. While the show
// is on screen the page's body says so ("showing"): the bar and the touch
// rules of shell.html go by it.
const startScreen = document.getElementById("start");
const startText = document.getElementById("start-text");
const endScreen = document.getElementById("end");

// A device whose main pointer is a finger: the start screen speaks of taps.
const touchFirst = window.matchMedia("(pointer: coarse)").matches;

// The program is loaded: the start screen asks for the click that starts it.
export function askToStart(start) {
  startText.textContent = touchFirst ? "tap to start" : "click to start";
  startScreen.addEventListener("click", start, { once: true });
}

export function hideScreens() {
  startScreen.classList.add("hidden");
  endScreen.classList.add("hidden");
}

export function showShow() {
  document.body.classList.add("showing");
}

export function showEnd() {
  document.body.classList.remove("showing");
  endScreen.classList.remove("hidden");
}

// The program said why on the console; the viewer is told where to look.
export function showRefused() {
  document.body.classList.remove("showing");
  startText.textContent = "the address asks for something the show cannot do (the console says what)";
  startScreen.classList.remove("hidden");
}

export function onPlayAgain(again) {
  document.getElementById("again").addEventListener("click", (event) => {
    event.stopPropagation();
    endScreen.classList.add("hidden");
    again();
  });
}
