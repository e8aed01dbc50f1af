// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The line protocol between a program and its dictionary helper (wordkit-dictionary): one
// compact JSON object per line, UTF-8, on the helper's standard input (requests) and standard
// output (reports). The helper ends when its standard input closes.
namespace wordkit::dictionary_protocol {

// Every message names what it is about in "message", and its window in "window".
inline const QString kMessage = QStringLiteral("message");
inline const QString kWindow = QStringLiteral("window");

// Requests.
// open: a new window with the top-left corner of its frame at "x", "y" (screen pixels), moved
// by one title-bar height per window the helper has open and then into the work area, with
// "closeMode", kept above the owner's
// window "ownerWindowId" (an X11 window id, or 0), sent to "address".
inline const QString kOpen = QStringLiteral("open");
inline const QString kX = QStringLiteral("x");
inline const QString kY = QStringLiteral("y");
inline const QString kCloseMode = QStringLiteral("closeMode");
inline const QString kDestroys = QStringLiteral("destroys");  // the close button ends the window
inline const QString kHides = QStringLiteral("hides");        // the close button only hides it
inline const QString kOwnerWindowId = QStringLiteral("ownerWindowId");
// The owner's windows that the new window is to leave clear where there is room: an array of
// [x, y, width, height] frames on the screen.
inline const QString kKeepClear = QStringLiteral("keepClear");
inline const QString kAddress = QStringLiteral("address");
// navigate: sends the window to "address".
inline const QString kNavigate = QStringLiteral("navigate");
// close: ends the window.
inline const QString kClose = QStringLiteral("close");
// describe: asks for a "described" report of the window as the user sees it.
inline const QString kDescribe = QStringLiteral("describe");
// press: does what a user does to the window, "what" one of the three below.
inline const QString kPress = QStringLiteral("press");
inline const QString kWhat = QStringLiteral("what");
inline const QString kCloseButton = QStringLiteral("closeButton");
inline const QString kCloseBox = QStringLiteral("closeBox");
inline const QString kEnterAndEscape = QStringLiteral("enterAndEscape");

// Reports.
// closed: the user closed the window "by" kCloseButton or kCloseBox; "ended" is true when the
// window is gone for good, false when it is only hidden.
inline const QString kClosed = QStringLiteral("closed");
inline const QString kBy = QStringLiteral("by");
inline const QString kEnded = QStringLiteral("ended");
// shown: the window shows the page of "address".
inline const QString kShown = QStringLiteral("shown");
// described: "visible", "title", "closeText", "browserWidth", "browserHeight",
// "buttonInside" (the close button lies within the window) and "unreachable" (the message
// that stands in for a page the service did not answer, or "").
inline const QString kDescribed = QStringLiteral("described");
inline const QString kVisible = QStringLiteral("visible");
inline const QString kTitle = QStringLiteral("title");
inline const QString kCloseText = QStringLiteral("closeText");
inline const QString kBrowserWidth = QStringLiteral("browserWidth");
inline const QString kBrowserHeight = QStringLiteral("browserHeight");
inline const QString kButtonInside = QStringLiteral("buttonInside");
inline const QString kUnreachable = QStringLiteral("unreachable");

// error: a request the helper could not take, "reason" one of the below.
inline const QString kError = QStringLiteral("error");
inline const QString kReason = QStringLiteral("reason");
inline const QString kLineTooLong = QStringLiteral("lineTooLong");  // dropped unread
// The longest request line the helper reads, far beyond any real one.
inline constexpr qsizetype kLongestRequestLine = 1 << 20;

// One message as its line, newline included.
QByteArray EncodeLine(const QJsonObject& message);
// The message of one line; an empty object when the line is no message.
QJsonObject DecodeLine(const QByteArray& line);

}  // namespace wordkit::dictionary_protocol
