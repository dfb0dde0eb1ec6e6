"""The sound generators refuse what sox spoils, and the content check judges sounds by what a player hears."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parent.parent
sys.path[:0] = [str(TOOLS / "content"), str(TOOLS / "sounds")]

import check_content  # noqa: E402
import sounds  # noqa: E402
import soxtool  # noqa: E402
import synth  # noqa: E402

REAL_SOX = shutil.which("sox")
# Does the real work, then reports what sox prints when /tmp is full, and still exits 0.
FAILING_SOX = f"""#!/bin/sh
echo "$@" >> "$(dirname "$0")/calls"
"{REAL_SOX}" "$@" || exit $?
echo "sox FAIL reverse: error writing temporary file" >&2
exit 0
"""


def tone(path, seconds, volume=0.8):
    subprocess.run([REAL_SOX, "-n", "-r", "22050", "-c", "1", str(path), "synth", str(seconds), "sine", "440",
                    "vol", str(volume)], check=True)


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="zg-tools-test-"))
        self.addCleanup(shutil.rmtree, self.folder)


class SoxFailures(Folder):
    def fake_sox(self):
        bin_folder = self.folder / "bin"
        bin_folder.mkdir()
        (bin_folder / "sox").write_text(FAILING_SOX)
        (bin_folder / "sox").chmod(0o755)
        path = os.environ["PATH"]
        os.environ["PATH"] = f"{bin_folder}{os.pathsep}{path}"
        self.addCleanup(os.environ.__setitem__, "PATH", path)
        return bin_folder / "calls"

    def test_a_FAIL_message_is_a_failure_even_when_sox_exits_0(self):
        calls = self.fake_sox()
        target = self.folder / "Sounds/Game/Word/ma1.ogg"
        target.parent.mkdir(parents=True)
        with self.assertRaises(sounds.SoundError):
            sounds.synthesize("ma1", sounds.WORD_SPEED, self.folder, "Sounds/Game/Word/ma1")
        self.assertFalse(target.exists())
        self.assertEqual(list(target.parent.iterdir()), [], "the partial file is removed")
        self.assertRegex(calls.read_text(), r"^-R --temp \S*zg-speech-", "sox gets a temporary folder of its own")

    def test_the_effects_synthesizer_refuses_a_FAIL_too(self):
        self.fake_sox()
        sound = synth.Sound("Sounds/test", (synth.tone(0, 0.2, 440),))
        with self.assertRaises(synth.SoundError):
            synth.render(sound, str(self.folder / "test.ogg"))


class Lengths(Folder):
    def test_a_sound_shorter_than_its_parts_was_cut_short(self):
        packed = self.folder / "cut.ogg"
        tone(packed, 0.1)
        sound = synth.Sound("Sounds/test", (synth.tone(0, 0.2, 440), synth.tone(0.3, 0.2, 880)))
        with self.assertRaises(synth.SoundError):
            synth.check_length(sound, str(packed))
        whole = self.folder / "whole.ogg"
        tone(whole, 0.5)
        synth.check_length(sound, str(whole))

    def test_judge_table(self):
        cases = [  # (made by, problem expected in the text or None)
            (lambda p: tone(p, 0.5), None),
            (lambda p: tone(p, 0.05), "lasts"),
            (lambda p: tone(p, 0.5, volume=0.05), "peaks"),
            (lambda p: p.write_bytes(b"OggS" + bytes(200)), "does not decode"),
            (lambda p: p.write_bytes(b"RIFF" + bytes(200)), "not an Ogg file"),
            (lambda p: None, "missing"),
        ]
        for i, (make, problem) in enumerate(cases):
            path = self.folder / f"{i}.ogg"
            make(path)
            found = soxtool.judge(path, (0.1, 1.0), (-9.0, 0.0), -40.0)
            if problem is None:
                self.assertEqual(found, [], i)
            else:
                self.assertEqual(len(found), 1, (i, found))
                self.assertIn(problem, found[0], i)


class Rerun(Folder):
    """A second run need not give the same bytes of sound, only the same data and sound files that pass the checks."""

    def make_run(self, seconds):
        root = pathlib.Path(tempfile.mkdtemp(dir=self.folder))
        (root / "Content").mkdir(parents=True)
        (root / "Content/default_word_data.json").write_text('{"singles":[]}\n')
        word = root / "Sounds/Game/Word"
        word.mkdir(parents=True)
        tone(word / "ma1.ogg", seconds)
        return root

    def compare(self, fresh_seconds, fresh_data='{"singles":[]}\n'):
        ours, fresh = self.make_run(0.5), self.make_run(fresh_seconds)
        (fresh / "Content/default_word_data.json").write_text(fresh_data)
        data = {"singles": [{"pinyin": "ma1"}], "formings": []}
        original = check_content.checks.sound_names
        check_content.checks.sound_names = lambda d, q: ["Sounds/Game/Word/ma1"]
        try:
            return check_content.compare_runs(ours, fresh, True, data, [])
        finally:
            check_content.checks.sound_names = original

    def test_sounds_with_other_bytes_pass(self):
        self.assertEqual(self.compare(0.6), [])

    def test_a_cut_short_sound_or_changed_data_fails(self):
        self.assertIn("lasts", " ".join(self.compare(0.05)))
        self.assertIn("differs", " ".join(self.compare(0.5, '{"singles":[1]}\n')))


if __name__ == "__main__":
    unittest.main()
