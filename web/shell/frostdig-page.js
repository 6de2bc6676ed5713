// The page around the game: checks and hands over the asset pack, shows what goes wrong, and
// lets sound start with the first touch, click or key, as browsers require.
"use strict";

(function () {
  const notice = document.getElementById("notice");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // A message for the player (empty: none), also in the console.
  function showNotice(text) {
    notice.textContent = text;
    if (text) console.error("frostdig: " + text);
  }

  // Settings for a local server come from the address: ?promo_host=127.0.0.1&promo_port=8080.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push("--" + key.replace(/_/g, "-"), value);
  }

  let assetPack = null;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    frostdigNotice: showNotice,
    getPreloadedPackage: (name, size) => (assetPack && assetPack.byteLength === size ? assetPack : null),
    onRuntimeInitialized: () => { loading.textContent = ""; },
    onAbort: (what) => showNotice("The game stopped: " + what),
  };

  // Browsers start sound only from a user's gesture: the audio output SDL opened is resumed then.
  function resumeSound() {
    const sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === "running") {
      for (const type of ["pointerdown", "touchend", "keydown"]) window.removeEventListener(type, resumeSound, true);
    }
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, resumeSound, true);

  function addScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + " could not be loaded"));
      document.body.appendChild(script);
    });
  }

  async function sha256(buffer) {
    if (!(window.crypto && crypto.subtle)) return null;  // not a secure context: the size must do
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
    return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
  }

  async function fetchChecked(url, what) {
    const reply = await fetch(url, { cache: "no-cache" });
    if (!reply.ok) throw new Error(what + " " + url + ": HTTP status " + reply.status);
    return reply;
  }

  // The pack is checked against its manifest before the game sees any of it: a damaged or
  // missing download stops here, before the game opens (or could change) the save.
  async function start() {
    try {
      const manifest = await (await fetchChecked("frostdig-data.json", "the asset list")).json();
      loading.textContent = "Loading the game's pictures and sounds…";
      const buffer = await (await fetchChecked(manifest.file, "the asset pack")).arrayBuffer();
      if (buffer.byteLength !== manifest.size) {
        throw new Error("the asset pack is damaged (" + buffer.byteLength + " bytes, " + manifest.size + " expected)");
      }
      const digest = await sha256(buffer);
      if (digest !== null && digest !== manifest.sha256) throw new Error("the asset pack is damaged (checksum)");
      assetPack = buffer;
      await addScript("frostdig-data.js");
      loading.textContent = "Starting…";
      await addScript("frostdig.js");
    } catch (error) {
      loading.textContent = "";
      showNotice("The game could not be loaded: " + error.message + ". Your saved game is not touched; reload the page to try again.");
    }
  }
  start();
})();
