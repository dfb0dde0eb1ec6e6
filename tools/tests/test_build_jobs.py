"""scripts/jobs runs no more compile jobs than the available memory holds."""

import os
import pathlib
import subprocess
import tempfile
import unittest

JOBS = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "jobs"
GIB = 1024 * 1024  # KiB


class BuildJobs(unittest.TestCase):
    def jobs(self, meminfo):
        with tempfile.NamedTemporaryFile("w", suffix=".meminfo") as f:
            f.write(meminfo)
            f.flush()
            return int(subprocess.run([str(JOBS), f.name], capture_output=True, text=True, check=True).stdout)

    def test_memory_bounds_the_jobs(self):
        cores = len(os.sched_getaffinity(0))
        cases = [  # (available memory in KiB, jobs expected)
            (int(4 * GIB), min(cores, 2)),     # 4 GiB hold two jobs of 1.6 GB
            (int(1 * GIB), 1),                 # never fewer than one
            (1000 * GIB, cores),               # plenty of memory: one a core
        ]
        for available, expected in cases:
            self.assertEqual(self.jobs(f"MemTotal: {2 * available} kB\nMemAvailable: {available} kB\n"), expected,
                             available)

    def test_without_a_memory_figure_it_uses_the_cores(self):
        self.assertEqual(self.jobs("MemTotal: 1 kB\n"), len(os.sched_getaffinity(0)))


if __name__ == "__main__":
    unittest.main()
