// The fields of the device's 8-byte parameter groups and of its system items: the values a
// user changes one at a time. A two-byte value (a frequency, a gain code, a delay, the main
// volume) is one field; so is a name. The layouts follow the blocks' records:
//
//   group                                 field widths
//   EQ band (every block, 0..n-1)         2 frequency, 2 gain code, 2 bandwidth, 1 slope, 1 type
//   output main (31)                      1 on, 1 polarity, 2 gain, 2 delay, 1 GEQ mode, 1 type
//   crossover (output 32, input n+1)      2 HP frequency, 1 family, 1 slope, 2 LP frequency, 1, 1
//   output mix A, mix B (33, 34)          eight levels of one byte
//   output limiter (35)                   2 threshold, 1 attack, 1, 2 release, 1, 1
//   output name slot (36)                 8: the name with the lock marks in it
//   input main (n)                        1 level, 1 polarity, 1 mode, 1 on, 2 delay, 2 gain
//   input noise gate (n+2)                eight bytes of one byte
//   input extra (n+3)                     2 value, then six bytes of one byte
//   input name (n+4)                      8
//   effect block                          bytes of one byte
// (n: 31 bands of a music input, 9 of the microphone). System items:
//   2 and 6, 7                            eight bytes of one byte
//   5                                     2 main volume, then six bytes of one byte
//   8                                     1, 1 power-up source, 2 A/B input, then four bytes
//   52                                    1 machine preset
//   64                                    48 words of the mode table, then two bytes
//   other items                           none: they are not values a user changes in part
//
// MergeFields tells the user's fields from the rest: a field that the user's bytes hold
// otherwise than the device had acknowledged is the user's; every other field takes what
// the device holds now.
#pragma once

#include "platform/WinTypes.h"

#include <span>

// The widths of the fields of group nGroup of a block of class nClass, in their order (they
// add up to the group's 8 bytes); empty for a class that has no such group.
std::span<const BYTE> GroupFieldWidths(int nClass, int nGroup);
// The widths of the fields of system item nItem's payload; empty for an item whose payload
// is not changed field by field (the name, the reads, the reset items).
std::span<const BYTE> ItemFieldWidths(int nItem);

// out = the user's field where user and acknowledged differ in it, else the device's; field
// by field of widths (bytes past them count one to a field). The four spans have one size.
void MergeFields(std::span<const BYTE> widths, std::span<const BYTE> user,
                 std::span<const BYTE> acknowledged, std::span<const BYTE> device,
                 std::span<BYTE> out);
