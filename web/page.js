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
  const sliceMs = 50;

  function clearErrors() {
    for (const slot of document.querySelectorAll('.error')) {
      slot.hidden = true;
      slot.textContent = '';
    }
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
        const stop = output.pieceEnd(at, stretchUnits);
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

  // Without the core, which makes the other messages sentences, this one is whole as it is.
  function failed(e) {
    const slot = byId('LoadError');
    slot.textContent = `Этот браузер не смог запустить WebAssembly (${e}).`;
    slot.hidden = false;
  }
})();
