'use strict';
// The page's buttons, wired to the core compiled to WebAssembly (createSlovokrutCore, from
// bindings.cpp). Every result comes from the core; this script only reads the boxes, adds
// what the core hands back to the output box by the window's append rule, and shows the
// core's refusals next to the control they concern. It never touches the clipboard but for
// «Копировать».

(function () {
  const byId = (id) => document.getElementById(id);
  const source = byId('RichEdit1');
  const output = byId('RichEdit2');
  const status = byId('Status');

  function clearErrors() {
    for (const slot of document.querySelectorAll('.error')) {
      slot.hidden = true;
      slot.textContent = '';
    }
  }

  function showError(slot, message) {
    // The core's sentences come without a closing full stop, as the window's error box
    // expects; here they stand on their own.
    slot.textContent = /[.!?…]$/.test(message) ? message : message + '.';
    slot.hidden = false;
  }

  // The window's append rule: every line becomes the output's last line, in a paragraph of
  // its own. `lines` has a break after each line, which is how they go into an output that
  // is empty or ends with a break; after text without one, a break comes first instead.
  function append(lines) {
    if (lines === '') return;
    const text = output.value;
    if (text === '' || text.endsWith('\n')) {
      output.value = text + lines;
    } else {
      output.value = text + '\n' + lines.slice(0, -1);
    }
    output.scrollTop = output.scrollHeight;
  }

  // Runs one command of the core; a failure of the page itself, not a refusal the core words,
  // comes back as an error to show in the command's place all the same.
  function attempt(command) {
    try {
      return command();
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
        const outcome = attempt(() => button.dataset.insert
          ? core.insert(core.InsertMode[button.dataset.insert], syllable.value, source.value,
                        direction)
          : core.substitute(core.SubstituteMode[button.dataset.substitute], source.value,
                            direction));
        if (outcome.error) {
          showError(slot, outcome.error);
          return;
        }
        append(outcome.text);
        const name = button.dataset.status || button.textContent;
        report(decode.checked ? `${name}, расшифровка` : name, outcome.lines);
      });
    }

    const find = byId('Edit1');
    const replacement = byId('Edit2');
    const findButton = byId('Button1');
    findButton.addEventListener('click', () => {
      clearErrors();
      const outcome =
        attempt(() => core.findAndReplace(source.value, find.value, replacement.value));
      if (outcome.error) {
        showError(byId('Button1Error'), outcome.error);
        return;
      }
      output.value = outcome.text;
      // As in the window: once something was replaced, the output has the focus and the
      // caret stands after the last replacement.
      if (outcome.replaced > 0) {
        output.focus();
        output.setSelectionRange(outcome.selectionStart,
                                 outcome.selectionStart + outcome.selectionLength);
      }
      status.textContent = `${findButton.textContent}: замен — ${outcome.replaced}`;
    });

    const copy = byId('Copy');
    copy.addEventListener('click', async () => {
      clearErrors();
      try {
        if (navigator.clipboard && window.isSecureContext) {
          await navigator.clipboard.writeText(output.value);
        } else {
          // A page served over plain HTTP has no clipboard API: copy the selected output.
          output.focus();
          output.select();
          if (!document.execCommand('copy')) throw new Error('copy refused');
          copy.focus();
        }
        status.textContent = 'Результат скопирован в буфер обмена';
      } catch (e) {
        showError(byId('CopyError'),
                  'Браузер не дал скопировать результат: выделите его и нажмите Ctrl+C');
      }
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
