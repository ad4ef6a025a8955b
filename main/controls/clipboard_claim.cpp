/*
 * Asks the X server who owns the clipboard, over Qt's own connection, so the answer comes after
 * the claim a copy has just sent on it.
 */
#include "main/controls/clipboard_claim.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <memory>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

ClipboardNotTaken::ClipboardNotTaken()
    : std::runtime_error(
          "Текст не скопирован: буфер обмена взяла другая программа, пока окно было занято. "
          "Скопируйте ещё раз") {}

bool ClipboardHeld() {
#if QT_CONFIG(xcb)
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return true;
  static const char kName[] = "CLIPBOARD";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName),
                            nullptr),
      &free);
  // No reply proves nothing, and false would make TakeClipboard copy again or throw.
  if (atom == nullptr) return true;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                    nullptr),
      &free);
  if (owner == nullptr) return true;
  // Every window this program makes has an id from the range the server gave its connection.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  // With mask 0x1fffff and base 0x4000000, owner 0x4000007 gives 0x4000000, a match; an unowned
  // clipboard, owner 0, gives false.
  return (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
#else
  return true;
#endif
}

// Keys and clicks stay queued, so none runs a handler between TakeClipboard's two copies.
void ReadPendingEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
