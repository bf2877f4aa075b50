// The page: a file (or the built-in clip), the settings (also in the
// address, so a link gives the same sound), live play through the audio
// worklet, the render with its progress, downloads and coefficient plot.
import { makeClip } from "./clip.js";
import { EditorView } from "./editor.js";
import { floatWav, pcm16Wav, peakOf, readWav, wavHeader } from "./wav.js";
import { Engine, PARAMETER, loadModule, normalizationGain, render, renderSettings, simdSupported } from "./vantrel.js";

// Longer files would not fit the page's memory once decoded.
const MAX_SECONDS = 30 * 60;
const CLIP_RATE = 44100;
const $ = (id) => document.getElementById(id);
const say = (text) => { $("message").textContent = text; };
const FIELDS = ["rate", "tempo", "smoothing", "mix", "seed"];

let audio = null;  // { name, sampleRate, channels }
let engine = null;
let playing = null;  // { context, node, source }
let editor = null;

function settings() {
  const s = { rate: $("rate").value, tempo: Number($("tempo").value), smoothing: Number($("smoothing").value),
    mix: Number($("mix").value), seed: $("seed").value.trim(), mono: $("mono").checked };
  if (s.seed === "") delete s.seed;
  return s;
}

// The settings into the address, the way a link carries them.
function keepInAddress() {
  const s = settings();
  const query = new URLSearchParams();
  for (const f of FIELDS) if (s[f] !== undefined && s[f] !== "") query.set(f, s[f]);
  if (s.mono) query.set("mono", "1");
  history.replaceState(null, "", `?${query.toString().replaceAll("%2F", "/")}`);
}

function readAddress() {
  const query = new URLSearchParams(location.search);
  for (const f of FIELDS) if (query.has(f)) $(f).value = query.get(f);
  $("mono").checked = query.get("mono") === "1";
}

function tooLong(name, seconds) {
  say(`${name}: ${(seconds / 60).toFixed(0)} minutes; the page takes up to ${MAX_SECONDS / 60} ` +
    "(vantrel-render takes any length).");
}

function useAudio(name, sampleRate, channels, note = "") {
  const frames = channels[0]?.length ?? 0;
  if (frames === 0) return say(`${name}: no audio in it.`);
  if (frames / sampleRate > MAX_SECONDS) return tooLong(name, frames / sampleRate);
  audio = { name, sampleRate, channels };
  const folded = channels.length > 2 ? `, folded to ${$("mono").checked ? "mono" : "stereo"} as --downmix does` : "";
  $("what").textContent = `${name}: ${channels.length} channel${channels.length > 1 ? "s" : ""}, ` +
    `${sampleRate} Hz, ${(frames / sampleRate).toFixed(2)} s${folded}${note}.`;
  $("play").disabled = $("render").disabled = false;
  say("");
}

async function openFile(file) {
  stop();
  if (file.size === 0) return say(`${file.name}: the file is empty.`);
  // A WAV's length is known from its header, before any audio is read.
  const head = wavHeader(new Uint8Array(await file.slice(0, 1 << 16).arrayBuffer()));
  if (head && head.frames / head.sampleRate > MAX_SECONDS) return tooLong(file.name, head.frames / head.sampleRate);
  if (file.size > 2 ** 31) return say(`${file.name}: larger than the page can read (2 GB).`);
  const bytes = new Uint8Array(await file.arrayBuffer());
  const wav = readWav(bytes);
  if (wav) return useAudio(file.name, wav.sampleRate, wav.channels);
  // Other formats through the browser's decoder, which gives them at its own rate.
  try {
    const context = new OfflineAudioContext(1, 1, 48000);
    const buffer = await context.decodeAudioData(bytes.buffer);
    const channels = Array.from({ length: buffer.numberOfChannels }, (_, c) => buffer.getChannelData(c));
    useAudio(file.name, buffer.sampleRate, channels, " (decoded by the browser at its rate; WAV files keep theirs)");
  } catch {
    say(`${file.name}: this browser cannot decode it. WAV files always work.`);
  }
}

function options() {
  const s = settings();
  return { ...s, channels: audio.channels, sampleRate: audio.sampleRate, downmix: true };
}

function download(name, bytes, label) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([bytes], { type: "audio/wav" }));
  a.download = name;
  a.textContent = label;
  $("downloads").append(a, " ");
  return a;
}

function plot(coefficients) {
  const canvas = $("plot");
  const g = canvas.getContext("2d");
  g.clearRect(0, 0, canvas.width, canvas.height);
  const colours = ["#c33", "#3a3", "#33c", "#c8c", "#c80"];
  const last = coefficients[coefficients.length - 1][0] || 1;
  for (let k = 0; k < 5; ++k) {
    g.strokeStyle = colours[k];
    g.beginPath();
    coefficients.forEach((row, i) => {
      const x = (row[0] / last) * canvas.width;
      const y = (1 - row[1 + k]) * canvas.height;
      i ? g.lineTo(x, y) : g.moveTo(x, y);
    });
    g.stroke();
  }
}

async function doRender() {
  stop();
  keepInAddress();
  $("render").disabled = true;
  $("downloads").textContent = "";
  $("progress").hidden = false;
  try {
    const result = await render({ ...options(), onProgress: (done, total) => { $("progress").value = done / total; } });
    const base = audio.name.replace(/\.[^.]*$/, "") + "-vantrel";
    download(`${base}.wav`, floatWav(result.channels, audio.sampleRate), "32-bit float WAV");
    const peak = peakOf(result.channels);
    const gain = await normalizationGain(peak);
    download(`${base}-16bit-normalized.wav`, pcm16Wav(result.channels, audio.sampleRate, gain),
      "16-bit WAV, normalised to -1 dB");
    download(`${base}-16bit.wav`, pcm16Wav(result.channels, audio.sampleRate), "16-bit WAV");
    say(peak > 1 ? `The render peaks ${(20 * Math.log10(peak)).toFixed(2)} dB above full scale: the 16-bit file ` +
      "is clipped there, the normalised one and the float WAV keep it." : `Rendered with seed ${result.seed}.`);
    plot(result.coefficients);
    const last = result.coefficients[result.coefficients.length - 1].slice(1);
    showCoefficients(last);
    last.forEach((v, k) => editor?.setParameter(PARAMETER.a0 + k, v));
  } catch (e) {
    say(e.message);
  } finally {
    $("render").disabled = false;
    $("progress").hidden = true;
  }
}

function showCoefficients(values) {
  values.forEach((v, k) => {
    const meter = $("meters").children[k];
    meter.querySelector("span").style.left = `calc(${(v * 100).toFixed(2)}% - 2px)`;
    meter.querySelector("b").textContent = v.toFixed(3);
  });
}

async function play() {
  if (playing) return stop();
  keepInAddress();
  if (typeof AudioWorkletNode === "undefined")
    return say("Live play needs AudioWorklet, which this browser lacks; Render still works.");
  try {
    const s = renderSettings(engine, { ...options(), channels: audio.channels.map(() => new Float32Array(0)) });
    const context = new AudioContext({ sampleRate: audio.sampleRate });
    await context.audioWorklet.addModule("worklet.js");
    const module = await loadModule();
    const node = new AudioWorkletNode(context, "vantrel", {
      numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [s.mono ? 1 : 2],
      channelCount: audio.channels.length, channelCountMode: "explicit", channelInterpretation: "discrete",
      processorOptions: { module, settings: s },
    });
    const buffer = context.createBuffer(audio.channels.length, audio.channels[0].length, audio.sampleRate);
    audio.channels.forEach((c, i) => buffer.copyToChannel(c, i));
    const source = new AudioBufferSourceNode(context, { buffer });
    source.connect(node).connect(context.destination);
    node.port.onmessage = ({ data }) => {
      showCoefficients(data.coefficients);
      data.coefficients.forEach((v, k) => editor?.setParameter(PARAMETER.a0 + k, v));
    };
    source.onended = () => stop();
    source.start();
    playing = { context, node, source };
    $("play").textContent = "Stop";
  } catch (e) {
    say(`Live play: ${e.message}`);
  }
}

function stop() {
  if (!playing) return;
  playing.node.port.postMessage({ stop: true });
  playing.context.close();
  playing = null;
  $("play").textContent = "Play";
}

// Rate and smoothing move while playing, as a host's automation; the other
// settings start the play afresh.
function changed(id) {
  keepInAddress();
  const live = { rate: () => engine.fn.vt_rate_value(engine.rateIndex($("rate").value)),
    smoothing: () => Math.fround(Number($("smoothing").value) / 100) }[id];
  if (live) {
    const value = live();
    editor?.setParameter(PARAMETER[id], value);
    playing?.node.port.postMessage({ index: PARAMETER[id], value });
  } else if (playing) {
    stop();
    play();
  }
}

// An edit in the editor: to the audio, and to the page's fields where it
// has one (the editor's tempo is the plug-in's own, "auto" following the page's).
function edited(index, value) {
  playing?.node.port.postMessage({ index, value });
  if (index === PARAMETER.rate) $("rate").value = engine.rateLabels()[engine.fn.vt_rate_index_of_value(value)];
  else if (index === PARAMETER.smoothing) $("smoothing").value = String(Math.round(value * 1000) / 10);
  else if (index === PARAMETER.tempo) $("editor").dataset.tempo = String(value);
  keepInAddress();
}

async function start() {
  engine = new Engine(await loadModule());
  for (const label of engine.rateLabels()) $("rate").add(new Option(label, label, label === "1/4", label === "1/4"));
  readAddress();
  for (const name of ["a0", "a1", "a2", "b1", "b2"]) {
    const meter = document.createElement("label");
    meter.className = "meter";
    meter.innerHTML = `${name} <b>0.500</b><div><span style="left: calc(50% - 2px)"></span></div>`;
    $("meters").append(meter);
  }
  for (const id of [...FIELDS, "mono"]) $(id).addEventListener("change", () => changed(id));
  $("file").addEventListener("change", () => $("file").files[0] && openFile($("file").files[0]));
  const drop = $("drop");
  drop.addEventListener("dragover", (e) => { e.preventDefault(); drop.classList.add("over"); });
  drop.addEventListener("dragleave", () => drop.classList.remove("over"));
  drop.addEventListener("drop", (e) => {
    e.preventDefault();
    drop.classList.remove("over");
    if (e.dataTransfer.files[0]) openFile(e.dataTransfer.files[0]);
  });
  $("clip").addEventListener("click", () => { stop(); useAudio("clip", CLIP_RATE, makeClip(CLIP_RATE)); });
  $("play").addEventListener("click", play);
  $("render").addEventListener("click", doRender);
  try {
    editor = new EditorView(await loadModule(), $("editor"), edited);
    for (const id of ["rate", "smoothing"]) changed(id);
    editor.run();
    window.vantrelEditor = editor;
  } catch (e) {
    say(`The editor did not open: ${e.message}`);
  }
  if (!simdSupported()) say("This browser has no WebAssembly SIMD: the scalar engine runs, with the same output.");
  document.body.dataset.ready = "1";
}

start().catch((e) => say(`The engine did not load: ${e.message}`));
