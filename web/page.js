'use strict';
// The page's buttons, wired to the core compiled to WebAssembly (createSlovokrutCore, from
// bindings.cpp). Every result comes from the core; this script only reads the boxes, adds
// what the core hands back to the output by the window's append rule, and shows the core's
// refusals next to the control they concern. It never touches the clipboard but for
// «Копировать» and a copy the user makes of the output.

(function () {
  const byId = (id) => document.getElementById(id);
  const source = byId('RichEdit1');
  const status = byId('Status');
  const output = outputView(byId('RichEdit2'));

  function clearErrors() {
    for (const slot of document.querySelectorAll('.error')) {
      slot.hidden = true;
      slot.textContent = '';
    }
  }

  function showError(slot, message) {
    // The core's sentences come without a closing full stop, and those that name no place
    // begin in lower case, as they follow «slovokrut-cli:» on the command line; here they
    // stand on their own.
    const sentence = message.charAt(0).toUpperCase() + message.slice(1);
    slot.textContent = /[.!?…]$/.test(sentence) ? sentence : sentence + '.';
    slot.hidden = false;
  }

  // The output: read-only text in blocks of about `chunk` units, each laid out only while it
  // is near the screen (content-visibility: auto), so that a command lays out what it adds
  // and no more, however much the output holds. The text is kept here too, for copying.
  function outputView(box) {
    const chunk = 32768;
    const blocks = [];  // {node, start, text}, in order
    const index = new WeakMap();  // block node -> its place in `blocks`
    let length = 0;
    // Until the user moves it, the view stays at the end of what was added, whatever heights
    // the blocks near it turn out to have once they are laid out.
    let pinned = false;
    let shownAtEnd = [];
    const keepAtEnd = new ResizeObserver(() => {
      if (pinned) box.scrollTop = box.scrollHeight;
    });
    for (const event of ['wheel', 'pointerdown', 'touchstart', 'keydown']) {
      box.addEventListener(event, () => { pinned = false; }, { passive: true });
    }

    // Height a block is taken to have until it is laid out: its lines at the width the view
    // has now, in characters of an average width.
    function estimator() {
      const style = getComputedStyle(box);
      const fontSize = parseFloat(style.fontSize);
      const lineHeight = parseFloat(style.lineHeight) || 1.45 * fontSize;
      const perRow = Math.max(1, Math.floor(box.clientWidth / (0.55 * fontSize)));
      return (text) => {
        let rows = 0;
        for (let at = 0; at < text.length;) {
          const end = text.indexOf('\n', at);
          const stop = end < 0 ? text.length : end;
          rows += Math.max(1, Math.ceil((stop - at) / perRow));
          at = stop + 1;
        }
        return Math.ceil(rows * lineHeight);
      };
    }

    // Adds `text` after what the output holds; `atEnd`: the view then shows the end of it and
    // stays there, else it is left where it stands.
    function add(text, atEnd) {
      // A selection left in a text box the user has moved on from, the source's caret after
      // a click on a button, makes Chromium's style update after the blocks are added take
      // time that grows with that box's text: 0.8 s for 10 MB. The box keeps its own caret
      // for when it has the focus again.
      const selection = getSelection();
      const focused = document.activeElement;
      if (selection.rangeCount > 0 && !box.contains(selection.anchorNode) &&
          !(focused instanceof HTMLTextAreaElement || focused instanceof HTMLInputElement)) {
        selection.removeAllRanges();
      }
      // The blocks laid out at once by the last command wait for the screen from now on.
      for (const node of shownAtEnd) node.style.contentVisibility = '';
      shownAtEnd = [];
      const added = document.createDocumentFragment();
      const fresh = [];
      const heights = [];
      const estimate = estimator();
      for (let at = 0; at < text.length;) {
        let end = Math.min(text.length, at + chunk);
        if (end < text.length) {
          // At the end of a line where there is one in the block's second half; else never
          // between the two halves of a surrogate pair.
          const lineEnd = text.lastIndexOf('\n', end - 1);
          if (lineEnd >= at + chunk / 2) {
            end = lineEnd + 1;
          } else if ((text.charCodeAt(end - 1) & 0xFC00) === 0xD800) {
            end -= 1;
          }
        }
        const part = text.slice(at, end);
        const node = document.createElement('div');
        node.textContent = part;
        heights.push(estimate(part));
        node.style.containIntrinsicBlockSize = `auto ${heights[heights.length - 1]}px`;
        index.set(node, blocks.length);
        blocks.push({ node, start: length, text: part });
        fresh.push(node);
        added.append(node);
        length += part.length;
        at = end;
      }
      if (!atEnd) {
        box.append(added);
        return;
      }
      // The blocks that fill the view at the end are laid out at once, so that the first
      // frame shows them, at the end the real heights make; the browser would otherwise
      // decide they are far from the screen where the view stood before it is scrolled.
      for (let i = fresh.length - 1, height = 0; i >= 0 && height < box.clientHeight; --i) {
        fresh[i].style.contentVisibility = 'visible';
        shownAtEnd.push(fresh[i]);
        height += heights[i];
      }
      box.append(added);
      // The blocks that end the view are watched until the user moves it.
      keepAtEnd.disconnect();
      for (const node of fresh.slice(-3)) keepAtEnd.observe(node);
      pinned = true;
      box.scrollTop = box.scrollHeight;
    }

    function clear() {
      keepAtEnd.disconnect();
      pinned = false;
      shownAtEnd = [];
      box.replaceChildren();
      blocks.length = 0;
      length = 0;
    }

    function slice(start, end) {
      let text = '';
      for (const block of blocks) {
        const blockEnd = block.start + block.text.length;
        if (blockEnd <= start || block.start >= end) continue;
        text += block.text.slice(Math.max(0, start - block.start), end - block.start);
      }
      return text;
    }

    // The block that holds `offset`, the last one when it is the end of the text.
    function blockAt(offset) {
      let low = 0;
      let high = blocks.length - 1;
      while (low < high) {
        const middle = (low + high + 1) >> 1;
        if (blocks[middle].start <= offset) low = middle; else high = middle - 1;
      }
      return blocks[low];
    }

    // Offset in the text of a point of the document inside the view.
    function offsetOf(node, offset) {
      if (node === box) return offset < blocks.length ? blocks[offset].start : length;
      const element = node.nodeType === Node.TEXT_NODE ? node.parentNode : node;
      const block = blocks[index.get(element)];
      if (node !== element) return block.start + offset;
      return offset === 0 ? block.start : block.start + block.text.length;
    }

    // A copy of what is selected inside the view takes the text itself: the browser's own
    // would put a line break between two blocks, where the text may have none.
    document.addEventListener('copy', (event) => {
      const selection = getSelection();
      if (selection.rangeCount === 0 || selection.isCollapsed) return;
      const range = selection.getRangeAt(0);
      if (!box.contains(range.startContainer) || !box.contains(range.endContainer)) return;
      event.clipboardData.setData('text/plain', slice(
        offsetOf(range.startContainer, range.startOffset),
        offsetOf(range.endContainer, range.endOffset)));
      event.preventDefault();
    });

    function selectAll() {
      const range = document.createRange();
      range.selectNodeContents(box);
      const selection = getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
    }

    // Ctrl+A in the view selects what it holds, not the whole page; by the key's place, so
    // that it works in the Russian layout too.
    box.addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
          (event.code === 'KeyA' || event.key === 'a')) {
        selectAll();
        event.preventDefault();
      }
    });

    return {
      text: () => slice(0, length),
      clear,
      selectAll,
      // The window's append rule: every line becomes the output's last line. The lines
      // come with a break after each, and the output, which only commands fill, is empty or
      // ends with one.
      append(lines) {
        if (lines !== '') add(lines, true);
      },
      // The output holds `text` instead, shown from its start.
      replace(text) {
        clear();
        add(text, false);
        box.scrollTop = 0;
      },
      // Focuses the view with the caret at `offset`, brought into view.
      focusAt(offset) {
        box.focus({ preventScroll: true });
        if (blocks.length === 0) return;
        const block = blockAt(offset);
        const point = block.node.firstChild || block.node;
        const at = point === block.node ? 0 : offset - block.start;
        getSelection().collapse(point, at);
        const caret = document.createRange();
        caret.setStart(point, at);
        let rect = caret.getBoundingClientRect();
        if (rect.height === 0) rect = block.node.getBoundingClientRect();
        box.scrollTop += rect.top - box.getBoundingClientRect().top - box.clientHeight / 2;
        box.scrollIntoView({ block: 'nearest' });
      },
    };
  }

  // The source goes into the core's memory a unit at a time and the result comes out through
  // a TextDecoder, the quickest ways for a long text. The decoder puts U+FFFD for a lone
  // surrogate, which a text box may hold and the core keeps: a text with one comes out unit
  // by unit instead.
  const utf16 = new TextDecoder('utf-16le');
  const wellFormed = String.prototype.isWellFormed
    ? (text) => text.isWellFormed()
    : (text) => !/[\uD800-\uDFFF]/u.test(text);

  function toCore(core, text) {
    const units = core.sourceUnits(text.length);
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  }

  function fromCore(core, plain) {
    const units = core.resultUnits();
    if (plain) return utf16.decode(units);
    let text = '';
    for (let at = 0; at < units.length; at += 8192) {
      text += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
    }
    return text;
  }

  // Runs one command of the core over the source text; a failure of the page itself, not a
  // refusal the core words, comes back as an error to show in the command's place all the
  // same. `texts` are the other texts whose characters may reach the result.
  function run(core, command, ...texts) {
    try {
      const text = source.value;
      toCore(core, text);
      const reply = command();
      if (!reply.error) reply.text = fromCore(core, [text, ...texts].every(wellFormed));
      return reply;
    } catch (e) {
      return { error: 'Команда не выполнена: ' + (e && e.message ? e.message : e) };
    }
  }

  function report(caption, lines) {
    status.textContent = `${caption}: добавлено строк — ${lines}`;
  }

  function wire(core) {
    const decode = byId('Decode');
    for (const button of document.querySelectorAll('[data-insert], [data-substitute]')) {
      const slot = button.closest('.insert, .substitute').querySelector('.error');
      const syllable = button.dataset.syllable ? byId(button.dataset.syllable) : null;
      button.addEventListener('click', () => {
        clearErrors();
        const direction = decode.checked ? core.Direction.Decode : core.Direction.Encode;
        const outcome = button.dataset.insert
          ? run(core, () => core.insert(core.InsertMode[button.dataset.insert], syllable.value,
                                        direction), syllable.value)
          : run(core, () => core.substitute(core.SubstituteMode[button.dataset.substitute],
                                            direction));
        if (outcome.error) {
          showError(slot, outcome.error);
          return;
        }
        output.append(outcome.text);
        const name = button.dataset.status || button.textContent;
        report(decode.checked ? `${name}, расшифровка` : name, outcome.lines);
      });
    }

    const find = byId('Edit1');
    const replacement = byId('Edit2');
    const findButton = byId('Button1');
    findButton.addEventListener('click', () => {
      clearErrors();
      const outcome = run(core, () => core.findAndReplace(find.value, replacement.value),
                          replacement.value);
      if (outcome.error) {
        showError(byId('Button1Error'), outcome.error);
        return;
      }
      output.replace(outcome.text);
      // As in the window: once something was replaced, the output has the focus and the
      // caret stands after the last replacement.
      if (outcome.replaced > 0) output.focusAt(outcome.selectionStart);
      status.textContent = `${findButton.textContent}: замен — ${outcome.replaced}`;
    });

    const copy = byId('Copy');
    copy.addEventListener('click', async () => {
      clearErrors();
      try {
        if (navigator.clipboard && window.isSecureContext) {
          await navigator.clipboard.writeText(output.text());
        } else {
          // A page served over plain HTTP has no clipboard API: copy the selected output.
          output.selectAll();
          if (!document.execCommand('copy')) throw new Error('copy refused');
        }
        status.textContent = 'Результат скопирован в буфер обмена';
      } catch (e) {
        showError(byId('CopyError'),
                  'Браузер не дал скопировать результат: выделите его и нажмите Ctrl+C');
      }
    });

    byId('Clear').addEventListener('click', () => {
      clearErrors();
      output.clear();
      status.textContent = 'Результат очищен';
    });
  }

  // The WebAssembly is compiled as the factory runs; `ready` settles once the core is up.
  try {
    createSlovokrutCore().ready.then(wire, failed);
  } catch (e) {
    failed(e);
  }

  function failed(e) {
    showError(byId('LoadError'), 'Этот браузер не смог запустить WebAssembly: ' + e);
  }
})();
