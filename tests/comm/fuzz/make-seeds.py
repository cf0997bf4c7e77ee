#!/usr/bin/env python3
"""Writes the seed corpus of the command engine's fuzz target into corpus/ beside this file.

Each seed is a small session of real device replies in the input layout of
KTVCommandFuzzInput.h: a setup byte, the queued frames' flag bytes, then the reply bytes as
USB reports or TCP chunks. Run it again after changing the layout or the seeds.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")

ACK, NAK, DATA = 0x51, 0x52, 0x53


def frame(opcode, preset, cls, item, group, payload):
    body = bytes([opcode, 1, preset, cls, item, group, 0, 0, len(payload) & 0xFF, len(payload) >> 8]) + bytes(payload)
    check = 0
    for b in body:
        check ^= b
    return bytes([0x82, 0x82, 0x82, 0xEE]) + body + bytes([check, 0xAA])


def tcp(data):
    """TCP chunk records of at most 123 bytes each."""
    out = b""
    for i in range(0, len(data), 123):
        piece = data[i:i + 123]
        out += bytes([len(piece)]) + piece
    return out


def usb(data, lead=0):
    """USB report records: `lead` zero bytes, then the data, 64 bytes a report."""
    data = bytes(lead) + data
    out = b""
    for i in range(0, len(data), 64):
        piece = data[i:i + 64]
        out += bytes([0x80 | len(piece)]) + piece
    return out


def seed(setup, flags, records):
    return bytes([setup, len(flags)]) + bytes(flags) + records


def pattern(n, k):
    return bytes((i * 7 + k) % 251 for i in range(n))


SEQ, READ_END, WRITE_END, DONE_ON_ACK, NOTIFY = 0x01, 0x02, 0x04, 0x08, 0x10


def step(n):
    return [0, 54, 55, 56, 57, 58, 59, 60].index(n) << 5


LEVEL_HANDLED, FINISH_UPGRADE, RESET_PARSER, CLEAR_QUEUE = b"\x7c", b"\x7d", b"\x7e", b"\x7f"

version = frame(DATA, 0, 9, 4, 0, b"RDKZ-DV1.03")
status = frame(DATA, 0, 9, 3, 0, pattern(35, 1))
name = frame(DATA, 3, 9, 0, 0, b"Stored 3" + bytes(8))

seeds = {
    "connect-handshake": seed(0x11, [0, SEQ], tcp(frame(DATA, 0, 9, 0xCC, 0, b"\x00")) + tcp(version)),
    "handshake-wrong-answers": seed(0x01, [0, 0], tcp(frame(ACK, 0, 9, 0xCC, 0, b"")) + tcp(status) +
                                    tcp(frame(DATA, 0, 9, 0xCC, 0, b"\x01")) + tcp(frame(DATA, 0, 9, 0xCC, 0, b"\x00"))),
    "output-11-live-usb": seed(0x10, [SEQ | READ_END], usb(frame(DATA, 0, 4, 11, 0x77, pattern(296, 3)))),
    "output-11-preset-6-split-preamble": seed(0x10, [SEQ | READ_END],
                                              usb(frame(DATA, 6, 4, 11, 0x77, pattern(296, 5)), lead=61)),
    "music-recall-tcp": seed(0x10, [SEQ, SEQ], tcp(frame(DATA, 2, 3, 1, 0, pattern(288, 9))) +
                             tcp(frame(DATA, 2, 4, 11, 0, pattern(296, 11)))),
    "system-items": seed(0x00, [0] * 8, tcp(name) + tcp(frame(DATA, 0, 9, 52, 0, b"\x03")) +
                         tcp(frame(DATA, 0, 9, 2, 0, pattern(8, 2))) + tcp(frame(DATA, 0, 9, 5, 0, pattern(8, 4))) +
                         tcp(frame(DATA, 0, 9, 6, 0, pattern(8, 6))) + tcp(frame(DATA, 0, 9, 7, 0, pattern(8, 8))) +
                         tcp(frame(DATA, 0, 9, 8, 0, pattern(8, 10))) + tcp(frame(DATA, 0, 9, 64, 0, pattern(98, 12)))),
    "status-polls": seed(0x00, [0, 0, 0], tcp(status) + tcp(status) + LEVEL_HANDLED + tcp(status)),
    "refusals": seed(0x10, [SEQ | WRITE_END | NOTIFY, SEQ | WRITE_END],
                     tcp(frame(NAK, 0, 9, 65, 0, b"")) + tcp(frame(NAK, 0, 9, 2, 0, b"")) + tcp(frame(ACK, 0, 9, 2, 0, b""))),
    "upgrade-steps": seed(0x0A, [SEQ | step(54), SEQ | step(58), SEQ | step(59), SEQ | step(56), SEQ | step(57)],
                          usb(frame(ACK, 0, 9, 54, 0, b"")) + usb(frame(ACK, 0, 9, 58, 0, b"")) +
                          usb(frame(NAK, 0, 9, 59, 0, b"")) + usb(frame(ACK, 0, 9, 59, 0, b"")) +
                          usb(frame(ACK, 0, 9, 56, 0, b"")) + FINISH_UPGRADE),
    "garbage-oversize-bad-frames": seed(0x00, [DONE_ON_ACK, 0],
                                        tcp(bytes([0x55, 0x82, 0x82, 0xEE, 0x00, 0x82, 0x82, 0x82, 0x82, 0xEE, 0x13, 0xAA]) +
                                            frame(ACK, 0, 9, 2, 0, b"")[:12] + bytes([0x84, 0x01]) + frame(ACK, 0, 9, 2, 0, b"")) +
                                        tcp(frame(ACK, 0, 9, 2, 0, b"")[:-2] + b"\x00\xAA") +
                                        tcp(frame(ACK, 0, 9, 2, 0, b"")[:-1] + b"\x55") + RESET_PARSER +
                                        tcp(frame(ACK, 0, 9, 2, 0, b""))),
    "needs-firmware-then-clear": seed(0x00, [SEQ], tcp(frame(DATA, 0, 9, 4, 0, b"")) + CLEAR_QUEUE +
                                      tcp(frame(DATA, 7, 4, 12, 0x77, pattern(40, 1))) + tcp(version)),
}

os.makedirs(OUT, exist_ok=True)
for old in os.listdir(OUT):
    os.remove(os.path.join(OUT, old))
for seed_name, data in seeds.items():
    with open(os.path.join(OUT, seed_name), "wb") as f:
        f.write(data)
print(f"wrote {len(seeds)} seeds to {OUT}")
