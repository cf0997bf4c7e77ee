// Names in the parameter image are fixed-size byte fields: 16 bytes for a preset name
// (at most 15 bytes of text, then NUL), 8 for a channel name. The bytes are code page 936
// (GBK), which for the usual ASCII names is the text itself; the program's strings are
// UTF-8. Lengths are counted in field bytes.
#pragma once

#include "platform/WinTypes.h"

#include <string>

// The first size - 1 bytes as text (ending at the first NUL), trimmed at both ends.
std::string BytesToText(const BYTE* pSrc, int nSize);
// All size bytes as text (ending at the first NUL), trimmed at both ends.
std::string FieldToText(const BYTE* pSrc, int nSize);

// A text shorter than the field (in field bytes): its bytes, then zeros up to and
// including the field's last byte; TRUE. Otherwise the field is left unchanged, the user
// is told "Char len error!" (through the model notifier) and the result is FALSE.
int TextToField(BYTE* pDst, int nSize, const std::string& strText);
// Tells the user "Char len error!" (through the model notifier), as TextToField does when
// it refuses a text.
void NotifyTextTooLong();
// The same with the arguments in another order.
int CopyTextToField(BYTE* pDst, const std::string& strText, int nSize);
// A text of at most size bytes: its bytes, then blanks (bBlanks) or zeros up to the
// field's end, no terminator reserved; longer texts as TextToField.
int TextToFieldFull(BYTE* pDst, int nSize, const std::string& strText, int bBlanks);

// TRUE when the text is empty after trimming white space at both ends.
int IsBlankText(const std::string& strText);

// The text without white space at either end.
std::string TrimText(const std::string& strText);

// The longest start of the text whose field bytes number at most nMaxBytes; a two-byte
// character that would not fit whole is left out.
std::string CutTextToBytes(const std::string& strText, int nMaxBytes);
