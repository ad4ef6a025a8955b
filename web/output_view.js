'use strict';
// The page's output, «Результат», for page.js: read-only text that the core keeps
// (bindings.cpp), in blocks of which only those near the screen are in the document, laid out as they come into view, so that a command costs the
// text it adds, however much the output holds. A block is about `blockUnits` units, up to a
// line break in its last half where there is one; where it ends is found only once it is
// shown. A browser lays out no box taller than some millions of pixels: the view is given a
// scroll range of at most `maxRange` pixels, and over a taller text every pixel of it stands
// for several of the text's, with the wheel and the keys moving through the text itself.
//   refuseCopy(units): says that a selection of `units` units, more than `maxCopy`, is not copied.
function outputView(box, getCore, maxCopy, refuseCopy) {
  const maxRange = 1 << 24;
  const blockUnits = 8192;
  const track = document.createElement('div');
  track.className = 'output-track';
  const shown = document.createElement('div');
  shown.className = 'output-shown';
  track.append(shown);
  box.append(track);

  // Each block: where it starts in the text, and whether that is where it was found to
  // start rather than a first guess; the line breaks in its first guess; its height,
  // estimated until it has been laid out; and where it begins, right up to block `topsFrom`.
  let starts = [];
  let found = [];
  let breaks = [];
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

  // A block's height until it is laid out, in rows of the width the view has now: a row for
  // each line of a text of short lines; the characters' rows and half a row more for each line,
  // which ends a row where it ends, for one of long lines.
  let perRow = 80;
  let lineHeight = 20;
  function measureFont() {
    const style = getComputedStyle(box);
    const fontSize = parseFloat(style.fontSize);
    lineHeight = parseFloat(style.lineHeight) || 1.45 * fontSize;
    perRow = Math.max(1, shown.clientWidth / (0.55 * fontSize));
  }
  const end = (i) => i + 1 < starts.length ? starts[i + 1] : length;
  const estimate = (i) =>
    Math.max(1, breaks[i], (end(i) - starts[i]) / perRow + breaks[i] / 2) * lineHeight;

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
    const counts = getCore().outputLineCounts(from, blockUnits);
    for (let at = from, k = 0; at < length; at += blockUnits, ++k) {
      starts.push(at);
      found.push(at === from);
      breaks.push(counts[k]);
      measured.push(false);
      heights.push(0);
    }
    for (let i = first; i < starts.length; ++i) setHeight(i, estimate(i));
  }

  // Block `i` starts after the last line break in the half block before its first guess, or
  // else after the last space or tab there, so that a long line wraps between two blocks
  // only where it may wrap anyway; or else at the guess, though never between the two halves
  // of a surrogate pair.
  function find(i) {
    if (found[i]) return;
    found[i] = true;
    const guess = starts[i];
    const before = getCore().outputUnits(guess - blockUnits / 2, blockUnits / 2 + 1);
    const lineEnd = before.lastIndexOf(10, blockUnits / 2 - 1);
    const space = Math.max(before.lastIndexOf(32, blockUnits / 2 - 1),
                           before.lastIndexOf(9, blockUnits / 2 - 1));
    if (lineEnd >= 0) {
      starts[i] = guess - blockUnits / 2 + lineEnd + 1;
    } else if (space >= 0) {
      starts[i] = guess - blockUnits / 2 + space + 1;
    } else if ((before[blockUnits / 2 - 1] & 0xFC00) === 0xD800 &&
               (before[blockUnits / 2] & 0xFC00) === 0xDC00) {
      starts[i] = guess - 1;
    }
  }

  // The text of the units [start, stop), out of the core a command's result at a time through
  // a TextDecoder; units that hold a lone surrogate, which the decoder turns into U+FFFD, unit
  // by unit instead. Throws the core's words when it has no memory to hand them out.
  const utf16 = new TextDecoder('utf-16le', { ignoreBOM: true });
  function textOf(start, stop) {
    let text = '';
    for (let at = start; at < stop;) {
      const end = Math.min(stop, getCore().outputPartEnd(at));
      const units = getCore().outputUnits(at, end - at);
      if (units === null) throw new Error(getCore().outOfMemoryWords());
      const part = utf16.decode(units);
      if (!part.includes('\uFFFD') || units.indexOf(0xFFFD) >= 0 && wellFormed(units)) {
        text += part;
      } else {
        for (let i = 0; i < units.length; i += 8192) {
          text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
        }
      }
      at = end;
    }
    return text;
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
      measured[i] = true;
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
      measureFont();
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
    event.preventDefault();
    // Longer than the browser's longest string: nothing is copied, and the page says why.
    if (stop - start > maxCopy) {
      refuseCopy(stop - start);
      return;
    }
    event.clipboardData.setData('text/plain', textOf(start, stop));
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
    breaks = [];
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
    textOf,
    selectAll,
    length: () => length,
    // Where a piece of the text from `at` may end, about `units` on: within a command's
    // result, and never parting a surrogate pair.
    pieceEnd(at, units) {
      const partEnd = getCore().outputPartEnd(at);
      const stop = Math.min(partEnd, at + units);
      if (stop === partEnd) return stop;
      const pair = getCore().outputUnits(stop - 1, 2);
      return (pair[0] & 0xFC00) === 0xD800 && (pair[1] & 0xFC00) === 0xDC00 ? stop - 1 : stop;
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
      measureFont();
      addBlocks(length);
      pinned = true;
      render();
    },
    // The output holds a new text, shown from its start.
    replaced() {
      forget();
      measureFont();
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
