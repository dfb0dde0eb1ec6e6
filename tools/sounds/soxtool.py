"""Running sox safely and judging a sound file by what a player hears.

sox keeps its temporary files (for `reverse`, for example) in /tmp whatever TMPDIR says, and when it
cannot write them it prints "FAIL ..." yet may exit 0 with a file cut short; so every call is given a
folder of its caller's own and any FAIL counts as a failure.
"""

import dataclasses
import math
import re
import subprocess

FAILED = re.compile(r"\bFAIL\b")


class SoxError(RuntimeError):
    pass


def run(args, stdin=None, temp=None, refuse=()):
    """Runs `sox -R args` with its temporary files in `temp`; raises SoxError when it fails or warns of
    anything in `refuse` (words of its messages, such as "clipped")."""
    command = ["sox", "-R"] + (["--temp", str(temp)] if temp else []) + [str(a) for a in args]
    done = subprocess.run(command, input=stdin, capture_output=True, check=False)
    message = done.stderr.decode(errors="replace")
    if done.returncode or FAILED.search(message) or any(word in message for word in refuse):
        raise SoxError(f"sox {' '.join(command[2:14])} ...: {message.strip() or 'exit ' + str(done.returncode)}")


@dataclasses.dataclass(frozen=True)
class Facts:
    length: float   # seconds
    peak_db: float  # dBFS of the highest sample
    rms_db: float   # dBFS of the whole sound's power


STAT = re.compile(r"^(Length \(seconds\)|Maximum amplitude|Minimum amplitude|RMS     amplitude):\s+(\S+)$",
                  re.MULTILINE)


def decibels(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -math.inf


def facts(path):
    """What `path` holds once decoded, or None when sox cannot decode it."""
    done = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True, check=False)
    found = dict(STAT.findall(done.stderr))
    if done.returncode or FAILED.search(done.stderr) or len(found) < 4:
        return None
    try:
        peak = max(abs(float(found["Maximum amplitude"])), abs(float(found["Minimum amplitude"])))
        return Facts(float(found["Length (seconds)"]), decibels(peak), decibels(float(found["RMS     amplitude"])))
    except ValueError:
        return None


def judge(path, lengths, peaks, quietest):
    """Problems of the Ogg file `path`: missing, not decodable, a length outside `lengths` (low, high s),
    a peak outside `peaks` (low, high dBFS), or an overall level below `quietest` dBFS."""
    if not path.is_file():
        return [f"missing sound {path}"]
    with open(path, "rb") as f:
        if f.read(4) != b"OggS":
            return [f"{path} is not an Ogg file"]
    found = facts(path)
    if found is None:
        return [f"{path} does not decode"]
    errors = []
    if not lengths[0] <= found.length <= lengths[1]:
        errors.append(f"{path} lasts {found.length} s, outside {lengths[0]}-{lengths[1]} s")
    if not peaks[0] <= found.peak_db <= peaks[1]:
        errors.append(f"{path} peaks at {found.peak_db} dB, outside {peaks[0]} to {peaks[1]} dB")
    if not found.rms_db >= quietest:
        errors.append(f"{path} is too quiet ({found.rms_db} dB overall, at least {quietest} dB)")
    return errors
