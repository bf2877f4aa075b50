// Live play: the engine in the audio thread, one session per play, fed the
// page's audio quantum by quantum (128 frames, the session's block). The
// page sends parameter changes; the worklet sends the coefficients back now
// and then for the editor's sliders.
import { Engine, LOGGED_COEFFICIENTS, Session } from "./vantrel.js";

// Coefficients to the page about 30 times a second.
const REPORT_SECONDS = 1 / 30;

class VantrelProcessor extends AudioWorkletProcessor {
  constructor({ processorOptions: { module, settings } }) {
    super();
    this.session = new Session(new Engine(module), { ...settings, block: 128, chunk: 128 });
    this.silence = Array.from({ length: settings.fileChannels }, () => new Float32Array(128));
    this.sinceReport = 0;
    this.port.onmessage = ({ data }) => {
      if (data.stop) {
        this.session.free();
        this.session = null;
      } else this.session?.setParameter(data.index, data.value);
    };
  }

  process(inputs, outputs) {
    if (!this.session) return false;
    const output = outputs[0];
    const frames = output[0].length;
    // A source that has ended leaves the input without channels: silence.
    const input = inputs[0].length ? inputs[0] : this.silence;
    const channels = Array.from({ length: this.session.fileChannels }, (_, c) => input[c] ?? input[0]);
    const played = this.session.process(channels, 0, frames);
    output.forEach((o, c) => o.set(played.outputs[Math.min(c, played.outputs.length - 1)]));
    this.sinceReport += frames / sampleRate;
    if (this.sinceReport >= REPORT_SECONDS && played.blocks > 0) {
      this.sinceReport = 0;
      const last = played.coefficients.subarray((played.blocks - 1) * LOGGED_COEFFICIENTS);
      this.port.postMessage({ coefficients: Array.from(last), frame: currentFrame + frames });
    }
    return true;
  }
}

registerProcessor("vantrel", VantrelProcessor);
