#!/usr/bin/env python3
"""PSNR (RGB) of two pictures and of each against a reference, with the share of pixels off
by more than 24 levels in a channel, and the two pictures' SSIM (ffmpeg's): one line for
bench/atlas_pictures/run."""

import math
import re
import subprocess
import sys


def rgb(path):
    return subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24",
                           "-"], capture_output=True, check=True).stdout


def compare(a, b):
    if len(a) != len(b):
        raise SystemExit("atlas_pictures: the pictures differ in size")
    squares = 0
    far = 0
    for i in range(0, len(a), 3):
        worst = 0
        for k in range(3):
            d = a[i + k] - b[i + k]
            squares += d * d
            worst = max(worst, abs(d))
        far += worst > 24
    mse = squares / len(a)
    psnr = 10 * math.log10(255 * 255 / mse) if mse else float("inf")
    return "%5.1f dB %5.2f%%" % (psnr, 100.0 * far / (len(a) // 3))


def ssim(a, b):
    out = subprocess.run(["ffmpeg", "-hide_banner", "-i", a, "-i", b, "-lavfi",
                          "[0]format=rgb24[a];[1]format=rgb24[b];[a][b]ssim", "-f", "null", "-"],
                         capture_output=True, text=True, check=True).stderr
    found = re.search(r"All:([0-9.]+)", out)
    return found.group(1)[:5] if found else "?"


def main():
    name, scale, fine_png, light_png, finest_png = sys.argv[1:6]
    fine, light, finest = rgb(fine_png), rgb(light_png), rgb(finest_png)
    print("%-6s %5s  %s  %s  %s  %s" % (name, scale, compare(light, fine), ssim(fine_png, light_png),
                                        compare(fine, finest), compare(light, finest)))


if __name__ == "__main__":
    main()
