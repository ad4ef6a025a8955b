#pragma once

// The main window. Text comes from the source pane RichEdit1, row by row as the pane lays
// it out, and crosses into code page 1251; the core's TransformLines (its window layer) runs each
// row through InsertSyllable (syllable from Edit3, Edit8 or Edit9) or SubstituteLetters, and each
// result row is appended to the output pane RichEdit2. Insertions add their trace to the hidden
// Edit7; the hidden Button2 turns Edit5 into Edit4 and puts the step into Edit6. Button1
// copies the source rows into RichEdit2 and replaces there the text of Edit1 by that of
// Edit2, through the clipboard, with the core's ReplaceAll. While CheckBox1 is checked, the
// game buttons undo their game instead (InsertionDecode, the inverse letter tables), over the
// source pane's paragraphs rather than its rows: a wrap may fall inside a word. Button10
// guesses the game of those paragraphs with the core's GuessGame, appends them decoded and
// names the game in Label4. Failures go to the error box.
//
// Reading the window's code:
// - A `T` class (TForm1, TRichEdit, TEdit, TButton, TLabel, TFindDialog, TApplication) is a
//   Qt widget or object plus the behaviour this window asks of it. Its PascalCase methods
//   (Lines, SelStart, PasteFromClipboard, Button1Click) are those additions; camelCase ones
//   are Qt's own.
// - This file and main.cpp are the form: its components come from main.ui, its click
//   handlers are here. main() is in slovokrut.cpp, with the start-up in run_application.h.
// - `Form1` below is process-wide on purpose: there is one window. The preview shows the
//   step its own insertion hands back.
// - docs/code.md follows one command through the files it passes.
// - A paste into a pane or a box reads the clipboard through pasted_data.h.

#include <QWidget>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/window/transform_lines.h"
#include "ui_main.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  Ui::TForm1 ui;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button10Click();

 private:
  void InsertInEveryLine(const TEdit& syllableBox, slovokrut::InsertMode mode);
  void SubstituteInEveryLine(slovokrut::SubstituteMode mode);
  void TransformEveryLine(std::optional<std::string_view> syllable,
                          const slovokrut::window::Transformation& transform);
  void DecodeEveryParagraph(std::optional<std::string_view> syllable,
                            const slovokrut::window::Decoding& decode);
};

/// The one main window of the process, set by the start-up before the loop runs.
extern TForm1* Form1;
