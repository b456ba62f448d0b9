#!/usr/bin/env python3
"""An independent reader of WinDaq (.wdq) trend files, and a check of them against the text file.

Written from DATAQ Instruments' public "CODAS Data Storage Format" description
(https://www.dataq.com/resources/techinfo/ff.htm) and cross-checked with open-source readers
(sdp8483/windaq3 windaq.py, justinblaber/windaq_lib windaq_read.m, FieldTrip read_wdq_header.m,
nReadDataq.m). It shares nothing with the program's own writer or test reader.

  check_wdq.py FILE.wdq                      print the header, channels and trailer
  check_wdq.py FILE.wdq --text FILE.txt      also compare every record with the text trend file
  check_wdq.py --road build/tests/vantrel_tests   record the road's minute and check both files
  check_wdq.py --cuts build/tests/vantrel_tests   cut the disk after every write of a recording
                                                  and check both files at every cut

Plain `struct` and `csv` only; pandas is used for one more reading of the text file when present.
Exit status 0 when every check passes, 1 otherwise.
"""
import argparse
import csv
import io
import math
import struct
import sys
from datetime import datetime, timezone

HEADER_FIXED = 110          # elements 1..33 take bytes 0..109
CHANNEL_ENTRY = 36          # element 4 for every WinDaq file the description covers
TRAILER_MARK = 0x8001       # element 35, the last two bytes of the header


class Problems:
    def __init__(self):
        self.items = []

    def check(self, ok, what):
        if not ok:
            self.items.append(what)
        return ok


def u8(b, o): return b[o]
def u16(b, o): return struct.unpack_from("<H", b, o)[0]
def i16(b, o): return struct.unpack_from("<h", b, o)[0]
def u32(b, o): return struct.unpack_from("<I", b, o)[0]
def i32(b, o): return struct.unpack_from("<i", b, o)[0]
def f32(b, o): return struct.unpack_from("<f", b, o)[0]
def f64(b, o): return struct.unpack_from("<d", b, o)[0]


class WdqFile:
    """The file as the description lays it out: header, interleaved ADC data, trailer."""

    def __init__(self, raw, problems):
        p = problems
        self.raw = raw
        if not p.check(len(raw) >= HEADER_FIXED + 2, "file shorter than the fixed header"):
            raise ValueError("not a WinDaq file")
        h = {}
        # Element 1 (bytes 0-1): channels acquired; with a 1156-byte header (29 channels at most)
        # only bits 0-4 of byte 0 count, byte 1 is non-zero only in multiplexer (144-channel) files.
        h["e1"] = u16(raw, 0)
        h["e2"] = u16(raw, 2)            # A/D readings per sample
        h["e3"] = u8(raw, 4)             # offset from BOF to the channel information tables
        h["e4"] = u8(raw, 5)             # bytes in each channel information entry
        h["e5"] = i16(raw, 6)            # bytes in the data file header
        h["e6"] = u32(raw, 8)            # ADC data bytes in the file excluding the header
        h["e7"] = u32(raw, 12)           # event marker, time/date stamp and comment pointer bytes
        h["e8"] = u16(raw, 16)           # user annotation bytes including 1 null per channel
        h["e9"] = u16(raw, 18)           # graphics area height
        h["e10"] = u16(raw, 20)          # graphics area width
        h["e11"] = i16(raw, 22)          # cursor position relative to screen centre
        h["e12"] = tuple(raw[24:28])     # overlapping / horizontal / vertical windows, reserved
        h["e13"] = f64(raw, 28)          # time between channel samples (s)
        h["e14"] = i32(raw, 36)          # time the file was opened (s since 1970-01-01)
        h["e15"] = i32(raw, 40)          # time the trailer was written (s since 1970-01-01)
        h["e16"] = i32(raw, 44)          # waveform compression factor
        h["e17"] = i32(raw, 48)          # cursor position in the waveform file
        h["e18"] = i32(raw, 52)          # time marker position in the waveform file
        h["e19"] = (u16(raw, 56), u16(raw, 58))  # pre- and post-trigger points
        h["e20"] = i16(raw, 60)
        h["e21"] = i16(raw, 62)
        h["e22"] = u8(raw, 64)           # playback state memory
        h["e23"] = u8(raw, 65)           # grid, annotation and compression mode
        h["e24"] = struct.unpack_from("<b", raw, 66)[0]  # channel enabled for adjustments, -1 none
        h["e25"] = u8(raw, 67)
        h["e26"] = tuple(raw[68:100])    # channels assigned to each waveform window
        h["e27"] = u16(raw, 100)         # bit 1 HiRes (16-bit data), bit 14 packed file
        h["e28"] = u16(raw, 102)
        h["e29"] = u8(raw, 104)
        h["e30"] = u8(raw, 105)
        h["e31"] = i16(raw, 106)
        h["e32"] = u8(raw, 108)
        h["e33"] = u8(raw, 109)
        self.h = h

        p.check(h["e3"] == HEADER_FIXED, f"element 3 (channel table offset) is {h['e3']}, not 110")
        p.check(h["e4"] == CHANNEL_ENTRY, f"element 4 (channel entry size) is {h['e4']}, not 36")
        self.max_channels = (h["e5"] - HEADER_FIXED - 2) // max(h["e4"], 1)
        p.check(h["e5"] == HEADER_FIXED + 2 + self.max_channels * h["e4"],
                f"element 5 (header size {h['e5']}) is not 112 + 36 x max channels")
        p.check(h["e5"] <= len(raw), "header longer than the file")
        multiplexer = self.max_channels > 29
        self.channels = (h["e1"] & 0xFF) if multiplexer else (h["e1"] & 0x1F)
        p.check(1 <= self.channels <= self.max_channels,
                f"element 1 gives {self.channels} channels, max {self.max_channels}")
        p.check(multiplexer or (h["e1"] >> 8) == 0,
                f"element 1 byte 1 is {h['e1'] >> 8:#x} in a 29-channel file")
        # sdp8483/windaq3 takes any non-zero byte 1 as a multiplexer file and then reads all of
        # byte 0; FieldTrip clears bit 5 of element 1. Say where they would read something else.
        self.channels_sdp = (h["e1"] & 0xFF) if (h["e1"] >> 8) else (h["e1"] & 31)
        self.channels_fieldtrip = h["e1"] - (h["e1"] & 32)
        p.check(self.channels_sdp == self.channels, "windaq3 would read another channel count")
        p.check(self.channels_fieldtrip == self.channels, "FieldTrip would read another channel count")

        p.check(i16(raw, h["e5"] - 2) & 0xFFFF == TRAILER_MARK,
                f"element 35 is {u16(raw, h['e5'] - 2):#06x}, not 8001H")
        self.hires = bool(h["e27"] & 0x0002)
        self.packed = bool(h["e27"] & 0x4000)
        p.check(not self.packed, "packed file: not expected from a trend writer")
        p.check(h["e13"] > 0 and math.isfinite(h["e13"]), f"element 13 is {h['e13']}")
        self.rate = 1.0 / h["e13"] if h["e13"] > 0 else float("nan")
        # WinDaq refuses a file whose compression factor is not positive: "Illegal header value
        # 44 bytes from the start of the file" (DATAQ's FixWinDaqHeader makes it so).
        p.check(h["e16"] > 0, f"element 16 (waveform compression factor) is {h['e16']}, not above 0")

        self.ch = []
        for k in range(self.channels):
            o = h["e3"] + k * h["e4"]
            c = {
                "slope": f32(raw, o), "intercept": f32(raw, o + 4),        # display scaling
                "m": f64(raw, o + 8), "b": f64(raw, o + 16),                # calibration
                "units": raw[o + 24:o + 30],
                "reserved6": raw[o + 30], "divisor": raw[o + 31],
                "physical": raw[o + 32], "gain": raw[o + 33],
                "flags": u16(raw, o + 34),
            }
            p.check(math.isfinite(c["m"]) and c["m"] != 0, f"channel {k}: calibration slope {c['m']}")
            p.check(math.isfinite(c["b"]), f"channel {k}: calibration intercept {c['b']}")
            p.check(math.isfinite(c["slope"]) and c["slope"] != 0,
                    f"channel {k}: display slope {c['slope']} (the waveform would be flat)")
            p.check(c["units"][4:] == b"\0\0", f"channel {k}: units bytes 5-6 not null (only 4 used)")
            self.ch.append(c)

        nbytes = h["e6"]
        p.check(nbytes % (2 * self.channels) == 0, f"element 6 ({nbytes}) not whole scans")
        p.check(h["e5"] + nbytes <= len(raw), f"element 6 ({nbytes}) runs past the end of the file")
        self.records = nbytes // (2 * self.channels)
        count = self.records * self.channels
        self.words = struct.unpack_from(f"<{count}h", raw, h["e5"]) if count else ()

        # Trailer: event markers (element 7 bytes of longs), then the annotations (element 8).
        t0 = h["e5"] + nbytes
        p.check(t0 + h["e7"] + h["e8"] <= len(raw), "trailer runs past the end of the file")
        p.check(h["e7"] % 4 == 0, f"element 7 ({h['e7']}) not whole longs")
        self.markers = self._markers(raw[t0:t0 + h["e7"]], t0 + h["e7"])
        ann = raw[t0 + h["e7"]:t0 + h["e7"] + h["e8"]]
        self.annotations = [s.decode("latin-1") for s in ann.split(b"\0")[:-1]] if ann else []
        p.check(not ann or ann.endswith(b"\0"), "annotations not null-terminated")
        p.check(len(self.annotations) == self.channels or not ann,
                f"{len(self.annotations)} annotations for {self.channels} channels")
        self.tail = len(raw) - (t0 + h["e7"] + h["e8"])
        p.check(self.tail == 0, f"{self.tail} bytes after the trailer: elements 5 to 8 do not add "
                "up to the file's length")

    def _markers(self, block, comments_at):
        longs = struct.unpack(f"<{len(block) // 4}i", block[:len(block) // 4 * 4])
        out, i, limit = [], 0, -(self.h["e6"] // (2 * self.channels))
        while i < len(longs):
            ptr = longs[i]; i += 1
            m = {"pointer": abs(ptr)}
            if ptr >= 0 and i < len(longs):
                m["stamp"] = longs[i]; i += 1
            if i < len(longs) and longs[i] <= limit:
                off = (longs[i] & 0x7FFFFFFF) + comments_at; i += 1
                m["comment"] = self.raw[off:].split(b"\0")[0].decode("latin-1")
            out.append(m)
        return out

    def code(self, record, channel):
        return self.words[record * self.channels + channel]

    def value(self, record, channel):
        """The calibrated value: m x (word / 4 for HiRes, word >> 2 otherwise) + b."""
        w = self.code(record, channel)
        adc = w * 0.25 if self.hires else float(w >> 2)
        c = self.ch[channel]
        return c["m"] * adc + c["b"]

    def step(self, channel):
        """One code step in engineering units."""
        return abs(self.ch[channel]["m"]) * (0.25 if self.hires else 1.0)

    def units(self, channel):
        return self.ch[channel]["units"][:4].split(b"\0")[0].decode("latin-1")


def describe(f):
    h = f.h
    print(f"channels {f.channels} (max {f.max_channels}), records {f.records}, "
          f"rate {f.rate:g} /s per channel (element 13 = {h['e13']!r} s)")
    print(f"element 1 {h['e1']:#06x}, 2 {h['e2']}, 3 {h['e3']}, 4 {h['e4']}, 5 {h['e5']}, "
          f"6 {h['e6']}, 7 {h['e7']}, 8 {h['e8']}")
    for k in (14, 15):
        v = h[f"e{k}"]
        print(f"element {k} {v} = {datetime.fromtimestamp(v, timezone.utc).isoformat()}")
    print(f"element 16 {h['e16']}, 22 {h['e22']:#04x}, 23 {h['e23']:#04x}, 24 {h['e24']}, "
          f"27 {h['e27']:#06x} (HiRes {f.hires}, packed {f.packed}), 26 {h['e26'][:f.channels]}")
    for k, c in enumerate(f.ch):
        lo, hi = (-32768, 32767) if f.hires else (-8192, 8191)
        print(f"  ch{k}: annotation {f.annotations[k] if k < len(f.annotations) else None!r} "
              f"units {c['units']!r} m {c['m']!r} b {c['b']!r} "
              f"-> [{c['m'] * lo * (0.25 if f.hires else 1) + c['b']:g}, "
              f"{c['m'] * hi * (0.25 if f.hires else 1) + c['b']:g}] "
              f"display {c['slope']:g}x+{c['intercept']:g} phys {c['physical']} gain {c['gain']:#04x} "
              f"flags {c['flags']:#06x}")
    print(f"event markers {f.markers[:5]}{' ...' if len(f.markers) > 5 else ''}; "
          f"{f.tail} bytes after the trailer")
    if not f.hires and f.records:
        sync = sum(1 for r in range(f.records) if (f.code(r, 0) & 3) == 1)
        print(f"14-bit data: {sync}/{f.records} scans with the lowest channel's bit 0 set")


# The trend file's channels and the text file's columns they repeat (0-based), with the number of
# decimals the text rounds to (None: written in full) and each channel's full scale.
CHANNELS = [("Sub#", 2, None, 20), ("Fmkr", 3, None, 50), ("Err", 4, None, 9),
            (" %O2", 5, 1, 100), ("HR", 6, 0, 900), ("BrR", 7, 0, 600), ("PDst", 8, 1, 1600),
            ("BDst", 9, 1, 1600), ("Act", 10, None, 2), ("Temp", 11, 1, 150)]


def read_text(path, problems):
    p = problems
    raw = open(path, "rb").read()
    p.check(raw.endswith(b"\r\n"), "text file does not end with CR LF")
    bare_lf = raw.replace(b"\r\n", b"").count(b"\n")
    p.check(bare_lf == 0, f"{bare_lf} line feeds without a carriage return")
    p.check(b"\r\n" in raw, "no CR LF line ends")
    rows = list(csv.reader(io.StringIO(raw.decode("latin-1"), newline="")))
    p.check(len(rows) >= 3, "fewer than three header lines")
    widths = [len(r) for r in rows[:3]]
    p.check(widths == [14, 13, 12], f"header lines have {widths} items, not 14, 13, 12")
    records = rows[3:]
    bad = [i for i, r in enumerate(records) if len(r) != 13]
    p.check(not bad, f"{len(bad)} record lines without 13 items (first at record {bad[:1]})")
    for i, r in enumerate(records[:2000]):
        for c in (0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11):
            if not p.check("," not in r[c] and _number(r[c]) is not None,
                           f"record {i} column {c + 1} {r[c]!r} is not a number with '.'"):
                return rows[:3], records
    return rows[:3], records


def _number(s):
    try:
        return float(s)
    except ValueError:
        return None


def check_dates(records, problems):
    forms = ("%m/%d/%Y %I:%M:%S %p", "%m/%d/%Y %H:%M:%S", "%m/%d/%Y")
    seen = None
    for r in records:
        for form in forms:
            try:
                datetime.strptime(r[12], form)
                seen = seen or form
                break
            except ValueError:
                continue
        else:
            problems.check(False, f"computer clock {r[12]!r} is in no general date form")
            return None
    return seen


def check_pandas(path, records, problems):
    try:
        import pandas as pd
    except ImportError:
        print("pandas: not installed, skipped")
        return
    df = pd.read_csv(path, skiprows=3, header=None)
    problems.check(df.shape == (len(records), 13), f"pandas reads {df.shape}")
    numeric = [c for c in range(12) if c != 1]
    kinds = {c: str(df[c].dtype) for c in numeric}
    problems.check(all(k in ("int64", "float64") for k in kinds.values()),
                   f"pandas column types {kinds}")
    print(f"pandas: {df.shape[0]} rows x {df.shape[1]} columns; numeric columns {sorted(set(kinds.values()))}")


def compare(f, header, records, problems, expect_rate):
    p = problems
    p.check(f.channels == len(CHANNELS), f"{f.channels} channels, not 10")
    p.check(f.records == len(records), f"{f.records} WinDaq records, {len(records)} text records")
    rate_text = header[0][13] if len(header[0]) > 13 else ""
    rate = expect_rate or (float(rate_text[:-2]) if rate_text.endswith("Hz") else None)
    if rate:
        p.check(abs(f.rate - rate) < 1e-9 * rate, f"WinDaq rate {f.rate!r}, text says {rate_text}")
    if len(records) > 1 and rate:
        step = float(records[1][0]) - float(records[0][0])
        p.check(abs(step - 1 / rate) <= 0.006, f"text elapsed steps by {step}")
    for k, (name, col, decimals, full) in enumerate(CHANNELS[:f.channels]):
        got = f.annotations[k] if k < len(f.annotations) else None
        p.check(got == name, f"channel {k} named {got!r}, not {name!r}")
        worst, where = 0.0, None
        for r in range(min(f.records, len(records))):
            text = float(records[r][col])
            want = min(max(text, 0.0), float(full))           # the codes are clipped to the scale
            rounding = 0.5 * 10 ** -decimals if decimals is not None else 0.0
            tol = f.step(k) * 0.5 + rounding + 1e-6 * full
            err = abs(f.value(r, k) - want)
            if err - tol > worst:
                worst, where = err - tol, (r, text, f.value(r, k), f.code(r, k))
        p.check(where is None, f"channel {k} {name!r}: record {where and where[0]} text "
                f"{where and where[1]} reads {where and where[2]} (code {where and where[3]})")
        print(f"  {name!r}: {min(f.records, len(records))} records compared with column {col + 1}, "
              f"step {f.step(k):.6g}, units {f.units(k)!r}")


def with_kept_drives(tests_binary, gtest_filter, check):
    """Runs the test program's `gtest_filter` with the drives it stands kept in a scratch
    folder, then returns what `check(scratch)` returns; the folder goes afterwards."""
    import os
    import shutil
    import subprocess
    import tempfile
    scratch = tempfile.mkdtemp(prefix="check-wdq-")
    try:
        env = dict(os.environ, TMPDIR=scratch, VANTREL_KEEP_DRIVE="1")
        run = subprocess.run([tests_binary, f"--gtest_filter={gtest_filter}"], env=env,
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout[-3000:], run.stderr[-3000:])
            return 1
        return check(scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def road(tests_binary):
    """Runs the headless recording road, keeps its drive and checks the files it recorded."""
    import glob
    import os

    def check(scratch):
        wdq = glob.glob(os.path.join(scratch, "*", "Windaq", "*.wdq"))
        txt = glob.glob(os.path.join(scratch, "*", "zar", "Kavid Text Files", "*.txt"))
        if len(wdq) != 1 or len(txt) != 1:
            print(f"FAIL: the road left {wdq} and {txt}")
            return 1
        return main([wdq[0], "--text", txt[0], "--rate", "15", "--quiet"])
    return with_kept_drives(tests_binary, "RecordingRoad.*", check)


def check_cut(drive, note):
    """One cut's files against its note: the records of the blocks that had finished."""
    import os
    p = Problems()
    txt = os.path.join(drive, "zar", "Kavid Text Files", "cut.txt")
    wdq = os.path.join(drive, "Windaq", "cut.wdq")
    text_n, windaq_n = note["text"], note["windaq"]
    records, header = [], None
    if text_n < 0:
        p.check(not os.path.exists(txt), "a text file before its first write")
    else:
        header, records = read_text(txt, p)
        p.check(len(records) == text_n, f"{len(records)} text records, {text_n} finished")
    seen = "absent"
    if windaq_n < 0:
        p.check(not os.path.exists(wdq), "a WinDaq file before its first write")
    else:
        raw = bytearray(open(wdq, "rb").read())
        if note["awaiting_header"]:
            # The one moment the format cannot avoid: the block's codes and the trailer behind
            # them are in, the header still counts the blocks before.
            as_is = Problems()
            try:
                WdqFile(bytes(raw), as_is)
            except ValueError:
                pass
            p.check(as_is.items, "the file reads although its header is behind")
            struct.pack_into("<I", raw, 8, u32(raw, 8) + 20 * 10 * 2)
            windaq_n = text_n
            seen = "header behind"
        f = WdqFile(bytes(raw), p)
        p.check(f.records == windaq_n, f"{f.records} WinDaq records, {windaq_n} finished")
        if header is not None and f.records <= len(records):
            compare(f, header, records[:f.records], p, 15)
        seen = f"{f.records} records" + (", once its header counts them" if note["awaiting_header"] else "")
    return p, ("text absent" if text_n < 0 else f"text {text_n} records") + f", WinDaq {seen}"


def cuts(tests_binary):
    """Runs the cut recordings, keeps their drives and checks both files at every cut."""
    import contextlib
    import glob
    import os

    def check(scratch):
        failed, rows = 0, []
        for path in glob.glob(os.path.join(scratch, "*", "cut.txt")):
            note = {}
            for line in open(path):
                key, value = line.split()
                note[key] = int(value)
            with contextlib.redirect_stdout(io.StringIO()):
                p, seen = check_cut(os.path.dirname(path), note)
            rows.append((note["writes"], seen, p.items))
            failed += bool(p.items)
        for writes, seen, items in sorted(rows):
            print(f"cut after {writes:2d} writes: {seen}" + "".join(f"\n  FAIL: {i}" for i in items))
        if not rows:
            print("FAIL: the cut recordings left no drive")
            return 1
        print(f"{len(rows)} cuts, {failed} failed")
        return 0 if failed == 0 else 1
    return with_kept_drives(tests_binary, "RecordingCuts.*", check)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("wdq", help="the WinDaq file, or with --road the test program")
    ap.add_argument("--road", action="store_true",
                    help="run the test program's recording road and check the files it leaves")
    ap.add_argument("--cuts", action="store_true",
                    help="run the test program's cut recordings and check the files of every cut")
    ap.add_argument("--text", help="the text trend file recorded beside it")
    ap.add_argument("--rate", type=float, help="the expected records per second")
    ap.add_argument("--quiet", action="store_true")
    a = ap.parse_args(argv)
    if a.road:
        return road(a.wdq)
    if a.cuts:
        return cuts(a.wdq)
    problems = Problems()
    f = WdqFile(open(a.wdq, "rb").read(), problems)
    if not a.quiet:
        describe(f)
    if a.text:
        header, records = read_text(a.text, problems)
        form = check_dates(records, problems)
        print(f"text: {len(records)} records, header widths {[len(r) for r in header]}, "
              f"clock form {form!r}, rate item {header[0][13] if len(header[0]) > 13 else None!r}")
        check_pandas(a.text, records, problems)
        compare(f, header, records, problems, a.rate)
    elif a.rate:
        problems.check(abs(f.rate - a.rate) < 1e-9 * a.rate, f"rate {f.rate}, expected {a.rate}")
    for what in problems.items:
        print("FAIL:", what)
    print("all checks passed" if not problems.items else f"{len(problems.items)} checks failed")
    return 0 if not problems.items else 1


if __name__ == "__main__":
    sys.exit(main())
