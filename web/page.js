'use strict';
// The page's buttons, wired to the core compiled to WebAssembly (createSlovokrutCore, from
// bindings.cpp). Every result comes from the core, which keeps the source text and the output;
// this script hands the core the source (the text box's text, or a file read through the File
// API), runs a command over it a stretch at a time so that the page answers its user
// throughout, shows the part of the output near the screen, saves the output as a file, and
// shows the core's refusals next to the control they concern. It never touches the clipboard
// but for «Копировать» and a copy the user makes of the output.

(function () {
  const byId = (id) => document.getElementById(id);
  const source = byId('RichEdit1');
  const status = byId('Status');
  let core = null;
  const output = outputView(byId('RichEdit2'), () => core);

  // A command's stretch of the source, and how long the page works before it answers again.
  const stretchUnits = 1 << 20;
  const stretchBytes = 1 << 23;
  const sliceMs = 25;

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

  // A task that runs as soon as the browser has answered the user and drawn what is due,
  // without the wait a timer has.
  const later = (() => {
    const queue = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => queue.shift()();
    return (task) => {
      queue.push(task);
      channel.port2.postMessage(0);
    };
  })();

  // Words for a failure of the page itself, not a refusal the core words.
  const failure = (e) => 'Команда не выполнена: ' + (e && e.message ? e.message : e);

  // Calls `step` until it says it is done, a slice of time at a time with the page answering
  // between the slices, then `done` with what the last step said; a step that fails is done,
  // with the failure as its error.
  function inSlices(step, done) {
    const slice = () => {
      const started = performance.now();
      let result;
      try {
        do result = step(); while (!result.done && performance.now() - started < sliceMs);
      } catch (e) {
        result = { done: true, error: failure(e) };
      }
      if (result.done) done(result); else later(slice);
    };
    slice();
  }

  // One thing at a time works on the core's texts: a command, opening a file, saving. What the
  // user asks meanwhile of those waits for nothing and is said so.
  let busy = null;
  function whenFree() {
    if (busy) {
      status.textContent = `Подождите: ещё идёт «${busy}»`;
      return false;
    }
    return true;
  }
  function setBusy(what) {
    busy = what;
    document.body.classList.toggle('busy', what !== null);
    byId('RichEdit2').setAttribute('aria-busy', what !== null ? 'true' : 'false');
  }

  // The output: read-only text that the core keeps, in blocks of which only those near the
  // screen are in the document, laid out as they come into view, so that a command costs the
  // text it adds, however much the output holds. A block is about `blockUnits` units, up to a
  // line break in its last half where there is one; where it ends is found only once it is
  // shown. A browser lays out no box taller than some millions of pixels: the view is given a
  // scroll range of at most `maxRange` pixels, and over a taller text every pixel of it stands
  // for several of the text's, with the wheel and the keys moving through the text itself.
  function outputView(box, getCore) {
    const maxRange = 1 << 24;
    const blockUnits = 8192;
    const track = document.createElement('div');
    track.className = 'output-track';
    const shown = document.createElement('div');
    shown.className = 'output-shown';
    track.append(shown);
    box.append(track);

    // Each block: where it starts in the text, and whether that is where it was found to
    // start rather than a first guess; its height, estimated until it has been laid out; and
    // where it begins, right up to block `topsFrom`.
    let starts = [];
    let found = [];
    let heights = [];
    let measured = [];
    let tops = [0];
    let topsFrom = 1;
    let length = 0;
    const nodes = new Map();  // block -> its node, for the blocks in the document

    // Where the view's top stands in the text, in pixels; at the end of the text it stays at
    // the end, whatever heights the blocks near it turn out to have, until the user moves it.
    let top = 0;
    let pinned = false;
    let scrollSet = -1;  // the scrollTop the view set itself, whose scroll event it ignores
    let allSelected = false;

    // Pixels a unit of text takes: a row's worth at first, then what the blocks laid out took.
    let perUnit = 0.3;
    let laidUnits = 0;
    let laidPixels = 0;
    function guessPerUnit() {
      const style = getComputedStyle(box);
      const fontSize = parseFloat(style.fontSize);
      const lineHeight = parseFloat(style.lineHeight) || 1.45 * fontSize;
      const perRow = Math.max(1, shown.clientWidth / (0.55 * fontSize));
      perUnit = laidUnits > 4 * blockUnits ? laidPixels / laidUnits : 1.25 * lineHeight / perRow;
    }
    const end = (i) => i + 1 < starts.length ? starts[i + 1] : length;
    const estimate = (i) => Math.max(1, (end(i) - starts[i]) * perUnit);

    function setHeight(i, height) {
      if (heights[i] === height) return;
      heights[i] = height;
      topsFrom = Math.min(topsFrom, i + 1);
    }
    function topOf(i) {
      for (; topsFrom <= i; ++topsFrom) tops[topsFrom] = tops[topsFrom - 1] + heights[topsFrom - 1];
      return tops[i];
    }
    const total = () => topOf(heights.length);
    // The last block that begins at or above `y`.
    function blockAt(y) {
      topOf(heights.length);
      let low = 0;
      let high = heights.length - 1;
      while (low < high) {
        const middle = (low + high + 1) >> 1;
        if (tops[middle] <= y) low = middle; else high = middle - 1;
      }
      return low;
    }

    // Blocks for the text the core has added after `from`, which a line break ends.
    function addBlocks(from) {
      length = getCore().outputLength();
      const first = starts.length;
      for (let at = from; at < length; at += blockUnits) {
        starts.push(at);
        found.push(at === from);
        measured.push(false);
        heights.push(0);
      }
      for (let i = first; i < starts.length; ++i) setHeight(i, estimate(i));
    }

    // Block `i` starts after the last line break in the half block before its first guess,
    // or else at the guess, though never between the two halves of a surrogate pair.
    function find(i) {
      if (found[i]) return;
      found[i] = true;
      const guess = starts[i];
      const before = getCore().outputUnits(guess - blockUnits / 2, blockUnits / 2 + 1);
      const lineEnd = before.lastIndexOf(10, blockUnits / 2 - 1);
      if (lineEnd >= 0) {
        starts[i] = guess - blockUnits / 2 + lineEnd + 1;
      } else if ((before[blockUnits / 2 - 1] & 0xFC00) === 0xD800 &&
                 (before[blockUnits / 2] & 0xFC00) === 0xDC00) {
        starts[i] = guess - 1;
      }
    }

    // The text of the units [start, end), out of the core through a TextDecoder; one that
    // holds a lone surrogate, which the decoder turns into U+FFFD, unit by unit instead.
    const utf16 = new TextDecoder('utf-16le');
    function textOf(start, stop) {
      if (stop <= start) return '';
      const units = getCore().outputUnits(start, stop - start);
      const text = utf16.decode(units);
      if (!text.includes('\uFFFD') || units.indexOf(0xFFFD) >= 0 && wellFormed(units)) return text;
      let exact = '';
      for (let at = 0; at < units.length; at += 8192) {
        exact += String.fromCharCode.apply(null, units.subarray(at, at + 8192));
      }
      return exact;
    }
    function wellFormed(units) {
      for (let i = 0; i < units.length; ++i) {
        const kind = units[i] & 0xFC00;
        if (kind === 0xD800 && i + 1 < units.length && (units[i + 1] & 0xFC00) === 0xDC00) ++i;
        else if (kind === 0xD800 || kind === 0xDC00) return false;
      }
      return true;
    }

    // The height the text shows in, inside the view's padding.
    function viewHeight() {
      const style = getComputedStyle(box);
      return box.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    }

    // The part of the text a scroll pixel stands for, 1 but over a very tall text.
    function scale() {
      const view = viewHeight();
      const height = total();
      return height <= maxRange ? 1 : (height - view) / (maxRange - view);
    }

    // Puts into the document the blocks from above the view to below it, and no others, at
    // the heights they have laid out, and the view where `top` says. Blocks laid out for the
    // first time may be taller or shorter than was thought, which moves what the view holds:
    // until they are all as tall as they were taken to be.
    function render() {
      if (heights.length === 0) {
        track.style.height = '0px';
        return;
      }
      const view = viewHeight();
      for (let pass = 0; ; ++pass) {
        clampTop(view);
        let from = blockAt(top - view);
        let to = blockAt(top + 2 * view);
        // A selection in the view keeps its block in the document while it is near.
        const selected = selectedBlock();
        if (selected !== null && selected >= from - 8 && selected <= to + 8) {
          from = Math.min(from, selected);
          to = Math.max(to, selected);
        }
        place(from, to);
        if (!measure(from, to) || pass === 8) {
          clampTop(view);
          track.style.height = `${Math.min(total(), maxRange)}px`;
          const scrollTop = Math.round(top / scale());
          if (Math.abs(box.scrollTop - scrollTop) >= 1) {
            box.scrollTop = scrollTop;
            scrollSet = box.scrollTop;
          }
          // The text at `top` stands at the view's top.
          shown.style.top = `${box.scrollTop + topOf(from) - top}px`;
          return;
        }
      }
    }

    function clampTop(view) {
      const height = total();
      if (pinned) top = height - view;
      top = Math.min(Math.max(0, top), Math.max(0, height - view));
    }

    // Takes the heights of the blocks in the document as they are laid out; whether any
    // differed from what it was taken to be.
    function measure(from, to) {
      let changed = false;
      for (let i = from; i <= to; ++i) {
        const laidOut = nodes.get(i).getBoundingClientRect().height;
        if (!measured[i]) {
          measured[i] = true;
          laidUnits += end(i) - starts[i];
          laidPixels += laidOut;
        }
        if (Math.abs(laidOut - heights[i]) > 0.5) {
          setHeight(i, laidOut);
          changed = true;
        }
      }
      return changed;
    }

    function place(from, to) {
      for (const [i, node] of nodes) {
        if (i < from || i > to) {
          node.remove();
          nodes.delete(i);
        }
      }
      for (let i = from; i <= Math.min(to + 1, starts.length - 1); ++i) find(i);
      let before = null;
      for (let i = to; i >= from; --i) {
        let node = nodes.get(i);
        if (!node) {
          node = document.createElement('div');
          node.dataset.block = i;
          node.textContent = textOf(starts[i], end(i));
          nodes.set(i, node);
          shown.insertBefore(node, before);
        }
        before = node;
      }
    }

    function selectedBlock() {
      const selection = getSelection();
      if (selection.rangeCount === 0) return null;
      const node = selection.anchorNode;
      if (!node || !shown.contains(node) || node === shown) return null;
      const element = node.nodeType === Node.TEXT_NODE ? node.parentNode : node;
      return +element.dataset.block;
    }

    // Offset in the text of a point of the document inside the view.
    function offsetOf(node, offset) {
      if (node === box || node === track) return offset === 0 ? 0 : length;
      if (node === shown) {
        const child = shown.children[offset];
        if (child) return starts[+child.dataset.block];
        const last = shown.lastElementChild;
        return last ? end(+last.dataset.block) : 0;
      }
      const element = node.nodeType === Node.TEXT_NODE ? node.parentNode : node;
      const i = +element.dataset.block;
      if (node !== element) return starts[i] + offset;
      return offset === 0 ? starts[i] : end(i);
    }

    const text = () => textOf(0, length);

    box.addEventListener('scroll', () => {
      const scrollTop = box.scrollTop;
      if (Math.abs(scrollTop - scrollSet) < 1) return;
      scrollSet = -1;
      // The user moved the view: the scroll bar, or the wheel and the keys over a text that
      // is not too tall, which the browser scrolls itself.
      top = scrollTop * scale();
      pinned = top >= total() - viewHeight() - 1;
      render();
    });
    // Over a text taller than the scroll range, the wheel and the keys move through the text.
    box.addEventListener('wheel', (event) => {
      pinned = false;
      if (scale() === 1) return;
      event.preventDefault();
      top += event.deltaY * [1, 20, viewHeight()][event.deltaMode];
      render();
    }, { passive: false });
    for (const event of ['pointerdown', 'touchstart']) {
      box.addEventListener(event, () => { pinned = false; }, { passive: true });
    }
    box.addEventListener('keydown', (event) => {
      // Ctrl+A in the view selects what it holds, not the whole page; by the key's place, so
      // that it works in the Russian layout too.
      if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey &&
          (event.code === 'KeyA' || event.key === 'a')) {
        selectAll();
        event.preventDefault();
        return;
      }
      const page = 0.9 * viewHeight();
      const moves = {
        ArrowDown: 40, ArrowUp: -40, PageDown: page, PageUp: -page,
        Home: -Infinity, End: Infinity, ' ': event.shiftKey ? -page : page,
      };
      if (event.ctrlKey || event.altKey || event.metaKey || !(event.key in moves)) return;
      pinned = false;
      if (scale() === 1) return;
      event.preventDefault();
      top = Math.min(Math.max(0, top + moves[event.key]), total());
      render();
    });

    let width = 0;
    new ResizeObserver(() => {
      if (shown.clientWidth !== width) {
        // At another width every block lays out anew.
        width = shown.clientWidth;
        laidUnits = laidPixels = 0;
        guessPerUnit();
        for (let i = 0; i < heights.length; ++i) {
          measured[i] = false;
          setHeight(i, estimate(i));
        }
      }
      render();
    }).observe(box);

    // A copy of what is selected inside the view takes the text itself: the browser's own
    // would put a line break between two blocks, where the text may have none, and knows
    // nothing of the blocks out of the document.
    document.addEventListener('copy', (event) => {
      const selection = getSelection();
      if (selection.rangeCount === 0 || selection.isCollapsed) return;
      const range = selection.getRangeAt(0);
      if (!box.contains(range.startContainer) || !box.contains(range.endContainer)) return;
      const start = allSelected ? 0 : offsetOf(range.startContainer, range.startOffset);
      const stop = allSelected ? length : offsetOf(range.endContainer, range.endOffset);
      event.clipboardData.setData('text/plain', textOf(start, stop));
      event.preventDefault();
    });
    // What Ctrl+A selected stays the whole text until the selection is another.
    document.addEventListener('selectionchange', () => {
      if (!allSelected) return;
      const selection = getSelection();
      const range = selection.rangeCount > 0 ? selection.getRangeAt(0) : null;
      allSelected = range !== null && range.startContainer === shown && range.startOffset === 0 &&
        range.endContainer === shown;
    });

    function selectAll() {
      const range = document.createRange();
      range.selectNodeContents(shown);
      const selection = getSelection();
      selection.removeAllRanges();
      selection.addRange(range);
      allSelected = true;
    }

    function forget() {
      for (const node of nodes.values()) node.remove();
      nodes.clear();
      starts = [];
      found = [];
      heights = [];
      measured = [];
      tops = [0];
      topsFrom = 1;
      length = 0;
      allSelected = false;
    }

    // For the tests and the benchmark: the output's whole text.
    box.outputText = text;

    return {
      text,
      selectAll,
      length: () => length,
      // Where the text may be cut without parting a surrogate pair: before `at`, or a unit
      // earlier.
      cut(at) {
        if (at <= 0 || at >= length) return at;
        const units = getCore().outputUnits(at - 1, 2);
        return (units[0] & 0xFC00) === 0xD800 && (units[1] & 0xFC00) === 0xDC00 ? at - 1 : at;
      },
      clear() {
        getCore().clearOutput();
        forget();
        pinned = false;
        top = 0;
        render();
      },
      // The lines the core has appended are shown, the view at their end.
      appended() {
        guessPerUnit();
        addBlocks(length);
        pinned = true;
        render();
      },
      // The output holds a new text, shown from its start.
      replaced() {
        forget();
        guessPerUnit();
        addBlocks(0);
        pinned = false;
        top = 0;
        render();
      },
      // Focuses the view with the caret at `offset`, brought into view.
      focusAt(offset) {
        box.focus({ preventScroll: true });
        if (starts.length === 0) return;
        let i = Math.min(starts.length - 1, Math.floor(offset / blockUnits));
        pinned = false;
        top = topOf(i) - viewHeight() / 2;
        render();
        // Where the block was found to start decides which one holds the offset.
        while (i > 0 && starts[i] > offset) --i;
        while (i + 1 < starts.length && found[i + 1] && starts[i + 1] <= offset) ++i;
        top = topOf(i) - viewHeight() / 2;
        render();
        const node = nodes.get(i);
        const point = node.firstChild || node;
        const at = point === node ? 0 : Math.min(offset - starts[i], point.length);
        getSelection().collapse(point, at);
        const caret = document.createRange();
        caret.setStart(point, at);
        const rect = caret.getBoundingClientRect();
        if (rect.height > 0) {
          const style = getComputedStyle(box);
          const textTop = box.getBoundingClientRect().top + box.clientTop +
            parseFloat(style.paddingTop);
          top += rect.top - textTop - viewHeight() / 2;
          render();
        }
        box.scrollIntoView({ block: 'nearest' });
      },
    };
  }

  // The source the commands take: the text box's text, copied into the core when it has
  // changed since the last command, or an opened file, which is in the core already.
  let copied = null;  // the text box's text as the core holds it
  let openFile = null;  // {name, text}: the file and what the box held before it
  function sourceToCore() {
    if (openFile) return '';
    const text = source.value;
    if (text === copied) return '';
    copied = null;
    const units = core.sourceUnits(text.length);
    if (units === null) return core.outOfMemoryWords();
    for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
    copied = text;
    return '';
  }

  // Runs the command `begin` started over the source, then `done` with its progress; its
  // refusal goes to `slot`.
  function run(name, slot, begin, done) {
    if (!whenFree()) return;
    clearErrors();
    let refusal;
    try {
      refusal = sourceToCore() || begin();
    } catch (e) {
      refusal = failure(e);
    }
    if (refusal) {
      showError(slot, refusal);
      return;
    }
    setBusy(name);
    const units = core.sourceLength();
    inSlices(() => {
      const progress = core.step(stretchUnits);
      if (!progress.done) status.textContent = `${name}: ${Math.floor(100 * progress.at / units)} %`;
      return progress;
    }, (progress) => {
      setBusy(null);
      if (progress.error) {
        status.textContent = '';
        showError(slot, progress.error);
        return;
      }
      done(progress);
    });
  }

  function wire(loaded) {
    core = loaded;
    const decode = byId('Decode');
    for (const button of document.querySelectorAll('[data-insert], [data-substitute]')) {
      const slot = button.closest('.insert, .substitute').querySelector('.error');
      const syllable = button.dataset.syllable ? byId(button.dataset.syllable) : null;
      button.addEventListener('click', () => {
        const direction = decode.checked ? core.Direction.Decode : core.Direction.Encode;
        const caption = button.dataset.status || button.textContent;
        const name = decode.checked ? `${caption}, расшифровка` : caption;
        const begin = button.dataset.insert
          ? () => core.beginInsert(core.InsertMode[button.dataset.insert], syllable.value,
                                   direction)
          : () => core.beginSubstitute(core.SubstituteMode[button.dataset.substitute],
                                       direction);
        run(name, slot, begin, (progress) => {
          output.appended();
          status.textContent = `${name}: добавлено строк — ${progress.lines}`;
        });
      });
    }

    const find = byId('Edit1');
    const replacement = byId('Edit2');
    const findButton = byId('Button1');
    findButton.addEventListener('click', () => {
      run(findButton.textContent, byId('Button1Error'),
          () => core.beginFindAndReplace(find.value, replacement.value), (progress) => {
            output.replaced();
            // As in the window: once something was replaced, the output has the focus and the
            // caret stands after the last replacement.
            if (progress.replaced > 0) output.focusAt(progress.caret);
            status.textContent = `${findButton.textContent}: замен — ${progress.replaced}`;
          });
    });

    byId('Copy').addEventListener('click', async () => {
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
      if (!whenFree()) return;
      clearErrors();
      output.clear();
      status.textContent = 'Результат очищен';
    });

    wireFiles();
  }

  // «Открыть файл…» reads a file into the core, never through the text box, which shows only
  // its start; «Сохранить…» downloads the output as a UTF-8 text file.
  function wireFiles() {
    const input = byId('FileInput');
    const note = byId('FileNote');
    const close = byId('CloseFile');
    const fileError = byId('FileError');
    const preview = 20000;

    byId('OpenFile').addEventListener('click', () => {
      if (whenFree()) input.click();
    });
    input.addEventListener('change', async () => {
      const file = input.files[0];
      // The same file may be chosen again.
      input.value = '';
      if (!file || !whenFree()) return;
      clearErrors();
      setBusy('Открыть файл');
      const name = core.quoted(file.name);
      status.textContent = `Открывается файл ${name}…`;
      const failed = (words) => {
        setBusy(null);
        status.textContent = '';
        closeFile();
        showError(fileError, words);
      };
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        failed(`Файл ${name} не прочитан: ${e && e.message ? e.message : e}`);
        return;
      }
      if (!core.fileBytes(bytes.length)) {
        failed(core.outOfMemoryWords());
        return;
      }
      copied = null;
      // Into the core's memory and then decoded, a stretch at a time; the room is looked up
      // anew for each, as the memory may have grown meanwhile.
      let at = 0;
      inSlices(() => {
        if (bytes !== null) {
          const stop = Math.min(bytes.length, at + stretchBytes);
          core.fileRoom().set(bytes.subarray(at, stop), at);
          at = stop;
          if (at === bytes.length) bytes = null;
          return { done: false };
        }
        const encoding = core.decodeFile(stretchBytes);
        return { done: encoding !== '', encoding };
      }, ({ encoding, error }) => {
        if (error || encoding === 'error') {
          failed(error || core.outOfMemoryWords());
          return;
        }
        setBusy(null);
        if (!openFile) openFile = { before: source.value };
        openFile.name = file.name;
        const units = core.sourceLength();
        let start = new TextDecoder('utf-16le').decode(core.sourceStart(preview));
        if (units > preview) start += '…';
        source.value = start;
        source.readOnly = true;
        const characters = core.characterCountPhrase(core.fileCharacters());
        note.textContent = `Команды берут текст из файла ${name} ` +
          `${encoding === 'utf-8' ? 'в UTF-8' : 'в кодировке cp1251 (в UTF-8 он не читается)'}: ` +
          `${characters}; ${units > preview ? 'в поле — только его начало' : 'в поле — весь он'}.`;
        note.hidden = false;
        close.hidden = false;
        status.textContent = `Файл ${name} открыт`;
      });
    });

    function closeFile() {
      if (!openFile) return;
      source.value = openFile.before;
      openFile = null;
      copied = null;
      source.readOnly = false;
      note.hidden = true;
      close.hidden = true;
    }
    close.addEventListener('click', () => {
      if (!whenFree()) return;
      clearErrors();
      closeFile();
      status.textContent = 'Файл закрыт: команды берут текст поля';
    });

    let saved = null;
    byId('Save').addEventListener('click', () => {
      if (!whenFree()) return;
      clearErrors();
      if (output.length() === 0) {
        showError(byId('SaveError'), 'Сохранять нечего: результат пуст');
        return;
      }
      setBusy('Сохранить');
      // The output in pieces, each as UTF-8 out of the core into a file that grows by it, so
      // that no piece of the work is long.
      let file = new Blob([], { type: 'text/plain;charset=utf-8' });
      let at = 0;
      inSlices(() => {
        const stop = output.cut(Math.min(output.length(), at + stretchUnits));
        const bytes = core.outputUtf8(at, stop - at);
        if (bytes === null) return { done: true, error: core.outOfMemoryWords() };
        file = new Blob([file, bytes], { type: file.type });
        at = stop;
        return { done: at >= output.length() };
      }, ({ error }) => {
        setBusy(null);
        if (error) {
          showError(byId('SaveError'), error);
          return;
        }
        if (saved) URL.revokeObjectURL(saved);
        saved = URL.createObjectURL(file);
        const name = openFile ? `${openFile.name.replace(/\.[^.]*$/, '')}-результат.txt`
          : 'результат.txt';
        const link = document.createElement('a');
        link.href = saved;
        link.download = name;
        link.click();
        status.textContent = `Результат сохраняется в файл ${core.quoted(name)}`;
      });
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
