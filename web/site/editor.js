// The plug-in's editor on a <canvas>: the module draws it into its frame's
// pixel buffer, which is copied onto the canvas after each idle; pointer
// events go to the frame (captured while a slider is dragged); the tempo
// field is a text input laid over the canvas while it is edited. The
// user's edits come back through onEdit(index, value).
import { Engine } from "./vantrel.js";

const BUTTONS = { left: 1, control: 8, shift: 16, alt: 32 };

export class EditorView {
  constructor(module, holder, onEdit) {
    this.onEdit = onEdit;
    this.canvas = document.createElement("canvas");
    this.input = document.createElement("input");
    this.input.type = "text";
    this.input.className = "editor-text";
    this.input.hidden = true;
    holder.append(this.canvas, this.input);
    this.engine = new Engine(module, {
      vantrel_page_open_text_edit: (left, top, right, bottom, text, fontHeight) =>
        this.openText(left, top, right, bottom, this.engine.string(text), fontHeight),
      vantrel_page_close_text_edit: () => { this.input.hidden = true; },
      vantrel_page_open_web_page: (address) => window.open(this.engine.string(address), "_blank", "noopener"),
    });
    const fn = this.engine.fn;
    this.editor = fn.vt_editor_new();
    this.width = fn.vt_editor_width(this.editor);
    this.height = fn.vt_editor_height(this.editor);
    this.canvas.width = this.width;
    this.canvas.height = this.height;
    this.graphics = this.canvas.getContext("2d");
    this.image = this.graphics.createImageData(this.width, this.height);
    this.slot = fn.malloc(8);
    this.listen();
    this.frame();
  }

  buttons(e, pressed) {
    return (pressed ? BUTTONS.left : 0) | (e.shiftKey ? BUTTONS.shift : 0) | (e.ctrlKey ? BUTTONS.control : 0) |
      (e.altKey ? BUTTONS.alt : 0);
  }

  listen() {
    const at = (e) => {
      const r = this.canvas.getBoundingClientRect();
      return [Math.floor(((e.clientX - r.left) * this.width) / r.width),
        Math.floor(((e.clientY - r.top) * this.height) / r.height)];
    };
    const send = (kind, e, pressed) => {
      this.engine.fn.vt_editor_pointer(this.editor, kind, ...at(e), this.buttons(e, pressed));
      this.frame();
    };
    this.canvas.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      this.canvas.setPointerCapture(e.pointerId);
      send(0, e, true);
    });
    this.canvas.addEventListener("pointermove", (e) => {
      if (this.canvas.hasPointerCapture(e.pointerId)) send(1, e, true);
    });
    const up = (e) => {
      if (!this.canvas.hasPointerCapture(e.pointerId)) return;
      this.canvas.releasePointerCapture(e.pointerId);
      send(2, e, false);
    };
    this.canvas.addEventListener("pointerup", up);
    this.canvas.addEventListener("pointercancel", up);
    this.input.addEventListener("keydown", (e) => {
      if (e.key === "Enter") this.endText(true);
      else if (e.key === "Escape") this.endText(false);
    });
    this.input.addEventListener("blur", () => this.endText(true));
  }

  openText(left, top, right, bottom, text, fontHeight) {
    Object.assign(this.input.style, { left: `${left}px`, top: `${top}px`, width: `${right - left}px`,
      height: `${bottom - top}px`, fontSize: `${fontHeight}px` });
    this.input.value = text;
    this.input.hidden = false;
    setTimeout(() => { this.input.focus(); this.input.select(); });
  }

  endText(report) {
    if (this.input.hidden) return;
    const fn = this.engine.fn;
    const bytes = new TextEncoder().encode(this.input.value);
    const text = fn.malloc(bytes.length + 1);
    new Uint8Array(fn.memory.buffer, text, bytes.length + 1).set([...bytes, 0]);
    this.input.hidden = true;
    fn.vt_editor_end_text_edit(this.editor, text, report ? 1 : 0);
    fn.free(text);
    this.frame();
  }

  // A value from the page or the audio (the coefficients as they move).
  setParameter(index, value) { this.engine.fn.vt_editor_set_parameter(this.editor, index, value); }

  // One idle: the editor redraws, the canvas shows it, the edits go out.
  frame() {
    const fn = this.engine.fn;
    if (fn.vt_editor_idle(this.editor) || !this.drawn) {
      const pixels = new Uint32Array(fn.memory.buffer, fn.vt_editor_pixels(this.editor), this.width * this.height);
      const rgba = this.image.data;
      for (let i = 0, j = 0; i < pixels.length; ++i, j += 4) {
        const p = pixels[i];
        rgba[j] = (p >>> 16) & 255;
        rgba[j + 1] = (p >>> 8) & 255;
        rgba[j + 2] = p & 255;
        rgba[j + 3] = 255;
      }
      this.graphics.putImageData(this.image, 0, 0);
      this.drawn = true;
    }
    while (fn.vt_editor_take_edit(this.editor, this.slot, this.slot + 4)) {
      const view = new DataView(fn.memory.buffer);
      this.onEdit(view.getInt32(this.slot, true), view.getFloat32(this.slot + 4, true));
    }
  }

  // Idles about 30 times a second, as a host's timer does.
  run() { this.timer ??= setInterval(() => this.frame(), 33); }
}
