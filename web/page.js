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

  // A command's stretch of the source, and how long the page works before it answers again.
  const stretchUnits = 1 << 20;
  const stretchBytes = 1 << 23;
  const sliceMs = 50;

  // What this page can do in the browser, as measured in Chromium (docs/benchmarks.md): the
  // largest file it opens, over which every command was measured to fit while the output is
  // empty; the longest text a copy can hand the clipboard (the browser's longest string); and
  // the largest file it downloads where it cannot write into a file the user picks.
  const limits = {
    openBytes: 1800e6,
    copyUnits: (1 << 29) - 24,
    downloadBytes: 861.4e6,
  };
  const megabytes = (bytes) => bytes < 1e6 ? `${Math.max(1, Math.round(bytes / 1e3))} КБ`
    : `${(bytes / 1e6).toLocaleString('ru-RU', { maximumFractionDigits: 1 })} МБ`;
  const count = (n) => n.toLocaleString('ru-RU');
  // A size over a limit and the limit, in bytes where megabytes would show them the same.
  const overLimit = (size, limit) => megabytes(size) !== megabytes(limit)
    ? [megabytes(size), megabytes(limit)] : [`${count(size)} байт`, `${count(limit)} байт`];
  const copyRefusal = (units) => `Результат не скопирован: в нём ${count(units)} знаков ` +
    `UTF-16, а браузер держит в одной строке не больше ${count(limits.copyUnits)}; его можно ` +
    'сохранить в файл («Сохранить…»)';
  const output = outputView(byId('RichEdit2'), () => core, limits.copyUnits, (units) => {
    clearErrors();
    showError(byId('CopyError'), copyRefusal(units));
  });

  // Memory that ran out, with what the page was measured to hold.
  const withLimits = (words) => words !== core.outOfMemoryWords() ? words
    : `${words}: в памяти страницы, 4 ГБ, исходный текст и результаты вместе; ` +
      `по проверке — любая команда над файлом до ${megabytes(limits.openBytes)}, пока ` +
      '«Результат» пуст';

  // Each thing the user asks starts with no word left of the one before it.
  function clearErrors() {
    for (const slot of document.querySelectorAll('.error')) {
      slot.hidden = true;
      slot.textContent = '';
    }
    status.textContent = '';
  }

  // The progress of a long task, told at most once a second: a screen reader reads the status
  // each time it changes.
  let told = 0;
  function tell(words) {
    const now = performance.now();
    if (now - told < 1000) return;
    told = now;
    status.textContent = words;
  }

  function showError(slot, message) {
    // The core's words come as they follow «slovokrut-cli:» on the command line; here they
    // stand on their own, made a sentence by the core, as the window's are.
    slot.textContent = core.sentence(message);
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
    told = performance.now();
    document.body.classList.toggle('busy', what !== null);
    byId('RichEdit2').setAttribute('aria-busy', what !== null ? 'true' : 'false');
  }

  // The source the commands take: the text box's text, copied into the core when it has
  // changed since the last command, or an opened file, which is in the core already.
  let copied = null;  // the text box's text as the core holds it
  let openFile = null;  // {name, text}: the file and what the box held before it
  function sourceToCore() {
    if (openFile) return '';
    const text = source.value;
    if (text === copied && core.sourceHoldsBoxText()) return '';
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
      showError(slot, withLimits(refusal));
      return;
    }
    setBusy(name);
    const units = core.sourceLength();
    inSlices(() => {
      const progress = core.step(stretchUnits);
      if (!progress.done) tell(`${name}: ${Math.floor(100 * progress.at / units)} %`);
      return progress;
    }, (progress) => {
      setBusy(null);
      if (progress.error) {
        status.textContent = '';
        showError(slot, withLimits(progress.error));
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
        const caption = button.getAttribute('aria-label') || button.textContent;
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

    const guess = byId('Guess');
    guess.addEventListener('click', () => {
      run(guess.textContent, byId('GuessError'), () => core.beginGuess(), (progress) => {
        const verdict = core.guessVerdict();
        // A text no game made adds nothing: the verdict says so.
        if (progress.lines === 0) {
          status.textContent = verdict;
          return;
        }
        output.appended();
        status.textContent = `${verdict}: добавлено строк — ${progress.lines}`;
      });
    });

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

    // «Копировать» takes the output's text out of the core a piece at a time, then hands it
    // to the clipboard whole, as the clipboard takes it; a text longer than the browser's
    // longest string is refused before anything is done, and an empty one leaves the
    // clipboard as it was.
    const copyError = byId('CopyError');
    byId('Copy').addEventListener('click', () => {
      if (!whenFree()) return;
      clearErrors();
      const length = output.length();
      if (length === 0) {
        showError(copyError, 'Копировать нечего: результат пуст');
        return;
      }
      if (length > limits.copyUnits) {
        showError(copyError, copyRefusal(length));
        return;
      }
      const refused = (reason) => showError(copyError,
        `Браузер не дал записать результат в буфер обмена (${reason}): выделите его ` +
        '(Ctrl+A в поле «Результат») и нажмите Ctrl+C');
      if (!navigator.clipboard || !window.isSecureContext) {
        // A page served over plain HTTP has no clipboard API: copy the selected output.
        output.selectAll();
        if (document.execCommand('copy')) {
          status.textContent = 'Результат скопирован в буфер обмена';
        } else {
          refused('нет доступа к буферу обмена');
        }
        return;
      }
      setBusy('Копировать');
      let text = '';
      let at = 0;
      inSlices(() => {
        const stop = output.pieceEnd(at, stretchUnits);
        text += output.textOf(at, stop);
        at = stop;
        tell(`Копировать: ${Math.floor(100 * at / length)} %`);
        return { done: at >= length };
      }, async ({ error }) => {
        if (error) {
          text = '';
          setBusy(null);
          status.textContent = '';
          showError(copyError, `Результат не скопирован: ${error}`);
          return;
        }
        try {
          await navigator.clipboard.writeText(text);
          status.textContent = 'Результат скопирован в буфер обмена';
        } catch (e) {
          status.textContent = '';
          refused(e && e.message ? e.message : e);
        } finally {
          text = '';
          setBusy(null);
        }
      });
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
      if (file.size > limits.openBytes) {
        const [size, limit] = overLimit(file.size, limits.openBytes);
        failed(`Файл ${name} не открыт: в нём ${size}, а страница открывает ` +
               `файлы не больше ${limit}`);
        return;
      }
      // The core's source is dropped for the file's room, whether or not there is memory for
      // it; the box's text goes in again before the next command.
      if (!core.fileBytes(file.size)) {
        failed(`Файл ${name} не открыт (${megabytes(file.size)}): ` +
               withLimits(core.outOfMemoryWords()));
        return;
      }
      // Into the core's memory a stretch at a time, read from the file as it goes so that the
      // page never holds all of it; the room is looked up anew for each, as the memory may
      // have grown meanwhile.
      try {
        for (let at = 0; at < file.size;) {
          const stop = Math.min(file.size, at + stretchBytes);
          const bytes = new Uint8Array(await file.slice(at, stop).arrayBuffer());
          core.fileRoom().set(bytes, at);
          at = stop;
          await new Promise(later);
        }
      } catch (e) {
        failed(`Файл ${name} не прочитан: ${e && e.message ? e.message : e}`);
        return;
      }
      inSlices(() => {
        const encoding = core.decodeFile(stretchBytes);
        return { done: encoding !== '', encoding };
      }, ({ encoding, error }) => {
        if (error || encoding === 'error') {
          failed(error || withLimits(core.outOfMemoryWords()));
          return;
        }
        setBusy(null);
        if (!openFile) openFile = { before: source.value };
        openFile.name = file.name;
        const units = core.sourceLength();
        let shown = core.sourceStart(preview);
        // The start ends before a pair that the preview's end would cut in two.
        if (units > preview && (shown[shown.length - 1] & 0xFC00) === 0xD800) {
          shown = shown.subarray(0, shown.length - 1);
        }
        let start = new TextDecoder('utf-16le', { ignoreBOM: true }).decode(shown);
        if (units > preview) start += '…';
        source.value = start;
        source.readOnly = true;
        const characters = core.characterCountPhrase(core.fileCharacters());
        const encodings = {
          'utf-8': 'в UTF-8',
          'utf-16le': 'в UTF-16 LE (с меткой порядка байтов)',
          'utf-16be': 'в UTF-16 BE (с меткой порядка байтов)',
          'cp1251': 'в кодировке cp1251 (в UTF-8 он не читается)',
        };
        const cut = core.fileCut()
          ? '; последний знак в файле обрезан, вместо него в тексте «\uFFFD»' : '';
        note.textContent = `Команды берут текст из файла ${name} ${encodings[encoding]}: ` +
          `${characters}${cut}; ` +
          `${units > preview ? 'в поле — только его начало' : 'в поле — весь он'}.`;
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

    // The saved file's name: the opened file's without its extension, and never one that
    // starts with a dot, which would hide it.
    function savedName() {
      const base = openFile ? openFile.name.replace(/(.)\.[^.]*$/, '$1').replace(/^\.+/, '') : '';
      return base ? `${base}-результат.txt` : 'результат.txt';
    }

    // «Сохранить…» writes the output as a UTF-8 file, a piece at a time out of the core, so
    // that no piece of the work is long and the page never holds the whole text: straight into
    // the file the user chooses where the browser offers that (showSaveFilePicker), or else
    // into a file the browser keeps (a Blob of pieces, on disk once they are many) that goes to
    // its download. A file larger than the browser was measured to keep is refused before
    // anything is done, and the status says only what the page did: the file written and
    // closed, or handed to the browser's download.
    let saved = null;
    const saveError = byId('SaveError');
    const notSaved = (words) => {
      setBusy(null);
      status.textContent = '';
      showError(saveError, `Результат не сохранён: ${words}`);
    };
    const reason = (e) => e && e.message ? e.message : e;
    // The UTF-8 of the output's units [at, stop), copied out of the core's memory; null when
    // the core has no memory for it.
    const piece = (at, stop) => {
      const bytes = core.outputUtf8(at, stop - at);
      return bytes === null ? null : bytes.slice();
    };

    byId('Save').addEventListener('click', () => {
      if (!whenFree()) return;
      clearErrors();
      const length = output.length();
      if (length === 0) {
        showError(saveError, 'Сохранять нечего: результат пуст');
        return;
      }
      const size = core.outputUtf8Length();
      const name = savedName();
      if (typeof window.showSaveFilePicker === 'function') {
        let chosen;
        try {
          chosen = window.showSaveFilePicker({
            suggestedName: name,
            types: [{ description: 'Текст', accept: { 'text/plain': ['.txt'] } }],
          });
        } catch (e) {
          chosen = Promise.reject(e);
        }
        setBusy('Сохранить');
        const written = chosen.then((handle) => handle.createWritable().then(
          (writable) => writeInto(writable, handle.name, length, size), (e) => {
            notSaved(`браузер не дал записать файл (${reason(e)})`);
          }));
        written.catch((e) => {
          if (e && e.name === 'AbortError') {
            setBusy(null);
            status.textContent = 'Результат не сохранён: файл не выбран';
            return;
          }
          // A browser that will not show its picker here (for a click the user did not make,
          // or in a frame that may not) downloads instead.
          setBusy(null);
          if (!downloadRefused(size)) {
            setBusy('Сохранить');
            download(name, length, 0);
          }
        });
        return;
      }
      if (downloadRefused(size)) return;
      setBusy('Сохранить');
      download(name, length, 0);
    });

    // Whether a download of `size` bytes is more than the browser was measured to keep; the
    // refusal is shown.
    function downloadRefused(size) {
      if (size <= limits.downloadBytes) return false;
      const [words, limit] = overLimit(size, limits.downloadBytes);
      showError(saveError, `Результат не сохранён: в UTF-8 в нём ${words}, а ` +
                'этот браузер не даёт выбрать файл для записи и скачивает из страницы файлы ' +
                `не больше ${limit}; где «Сохранить…» даёт выбрать ` +
                'файл (Chrome, Edge), такого предела нет');
      return true;
    }

    // Into the chosen file, which the browser writes aside and puts in its place only once it
    // is closed: a save that fails leaves the file as it was.
    async function writeInto(writable, name, length, size) {
      try {
        // A file that takes what it is given at once answers within the script's own turn:
        // the page answers its user between slices of time all the same.
        let started = performance.now();
        for (let at = 0; at < length;) {
          const stop = output.pieceEnd(at, stretchUnits);
          const bytes = piece(at, stop);
          if (bytes === null) throw new Error(core.outOfMemoryWords());
          await writable.write(bytes);
          at = stop;
          tell(`Сохранить: ${Math.floor(100 * at / length)} %`);
          if (performance.now() - started >= sliceMs) {
            await new Promise(later);
            started = performance.now();
          }
        }
        await writable.close();
      } catch (e) {
        await writable.abort().catch(() => {});
        notSaved(`${reason(e)}; файл ${core.quoted(name)} остался каким был`);
        return;
      }
      setBusy(null);
      status.textContent = `Результат (${megabytes(size)}) сохранён в файл ${core.quoted(name)}`;
    }

    // Into a file the browser keeps, of Blobs of about `kept` bytes each, so that the script
    // holds little of it at a time and the file is no deep nest of Blobs. Chromium may lose a
    // large file it has only begun to keep on disk: the file is read back at its end before it
    // is handed over, and made once more if it cannot be.
    const kept = 1 << 25;
    function download(name, length, attempt) {
      const type = 'text/plain;charset=utf-8';
      const blobs = [];
      let pieces = [];
      let held = 0;
      let at = 0;
      inSlices(() => {
        const stop = output.pieceEnd(at, stretchUnits);
        const bytes = piece(at, stop);
        if (bytes === null) return { done: true, error: core.outOfMemoryWords() };
        pieces.push(bytes);
        held += bytes.length;
        at = stop;
        if (held >= kept || at >= length) {
          blobs.push(new Blob(pieces, { type }));
          pieces = [];
          held = 0;
        }
        tell(`Сохранить: ${Math.floor(100 * at / length)} %`);
        return { done: at >= length };
      }, ({ error }) => {
        if (error) {
          notSaved(error);
          return;
        }
        const file = new Blob(blobs, { type });
        file.slice(file.size - 1).arrayBuffer().then(() => {
          setBusy(null);
          if (saved) URL.revokeObjectURL(saved);
          saved = URL.createObjectURL(file);
          const link = document.createElement('a');
          link.href = saved;
          link.download = name;
          link.click();
          status.textContent = `Результат (${megabytes(file.size)}) передан браузеру для ` +
            `сохранения в файл ${core.quoted(name)}`;
        }, (e) => {
          if (attempt === 0) {
            download(name, length, 1);
            return;
          }
          notSaved(`браузер не смог собрать файл (${megabytes(file.size)}): ${reason(e)}`);
        });
      });
    }
  }

  // The WebAssembly is compiled as the factory runs; `ready` settles once the core is up.
  try {
    createSlovokrutCore().ready.then(wire, failed);
  } catch (e) {
    failed(e);
  }

  // Without the core, which makes the other messages sentences, this one is whole as it is.
  function failed(e) {
    const slot = byId('LoadError');
    slot.textContent = `Этот браузер не смог запустить WebAssembly (${e}).`;
    slot.hidden = false;
  }
})();
