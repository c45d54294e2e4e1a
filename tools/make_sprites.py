#!/usr/bin/python3
"""Draws the menu pictures whose look carries meaning, into assets/Sprites/ (PNG).

Each picture a menu table chooses gets its own drawing, so the choice shows:

    rank_0 .. rank_7        rank badges D, C, B, A, S, SS, SSS and F: a letter on a coin whose
                            colour and rim grow with the band (S and up wear a starburst)
    cd_disc_00 .. _15       the song CDs: a hue and a label pattern each; 15 is the Halloween CD
    bg_home_0 .. _6         the home backgrounds of the seven themes (GameStyle order: Xmas,
                            New Year, Normal, China, Japan, Halloween, Summer)
    Themes/theme_00 .. _06  the theme shop's cards, cut from those backgrounds
    bar_song_0 .. _8        the song row bars: 0 open, 1 locked, 2 Summer, 3 Xmas, 4 the selection
                            frame, 5 the Xmas frame, 6 China and Japan, 7 Halloween, 8 New Year
    achievement_icon_0, _1  the achievement row icons (a trophy; an opened lock for song unlocks)
    Balls/ball_00 .. _23    the shop's balls, in the colours the play scene gives them (looks.json)
    Trails/trail_00 .. _07  the shop's trails, in their looks' colours
    like_heart_on, _off     the like mark, liked and not
    button_play_on, _off    a row's play button, playing and not
    speaker_ring            the home speaker's ring, with marks so its turning shows
    gift_box_closed, _open  the home gift panel's box: wrapped with its bow, then with the lid
                            thrown up and light coming out

Pictures are drawn four times larger and scaled down, so edges are smooth. Everything is
deterministic; the outputs are committed, so building the game needs none of this. Needs the
Debian packages python3-pil and fonts-dejavu-core; run it with the system Python:

    /usr/bin/python3 tools/make_sprites.py [--out DIR]
"""

import argparse
import colorsys
import json
import math
import os
import random

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SS = 4  # supersampling
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, k):
    """Lighter for k > 0, darker for k < 0."""
    return mix(c, (255, 255, 255), k) if k > 0 else mix(c, (0, 0, 0), -k)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


class BlendDraw:
    """ImageDraw whose see-through colours blend over the picture (PIL replaces RGBA pixels)."""

    def __init__(self, img):
        self.img = img
        self.direct = ImageDraw.Draw(img)

    def __getattr__(self, name):
        def call(*args, **kwargs):
            colours = [kwargs.get(k) for k in ("fill", "outline")] + [a for a in args[1:] if isinstance(a, tuple)]
            if all(c is None or len(c) < 4 or c[3] == 255 for c in colours):
                return getattr(self.direct, name)(*args, **kwargs)
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            result = getattr(ImageDraw.Draw(layer), name)(*args, **kwargs)
            self.img.alpha_composite(layer)
            return result
        return call


class Pic:
    """A picture drawn at SS times its size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.set(Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0)))

    def set(self, img):
        """Draws on `img` from now on; see-through colours blend over what is there."""
        self.img = img
        self.d = BlendDraw(img)

    def s(self, v):
        return v * SS

    def box(self, cx, cy, r):
        return [self.s(cx - r), self.s(cy - r), self.s(cx + r), self.s(cy + r)]

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.d.ellipse(self.box(cx, cy, r), fill=fill, outline=outline, width=int(self.s(width)))

    def poly(self, points, fill):
        self.d.polygon([(self.s(x), self.s(y)) for x, y in points], fill=fill)

    def line(self, points, fill, width):
        self.d.line([(self.s(x), self.s(y)) for x, y in points], fill=fill, width=max(1, int(self.s(width))), joint="curve")

    def rounded(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        self.d.rounded_rectangle([self.s(x0), self.s(y0), self.s(x1), self.s(y1)], radius=self.s(r), fill=fill,
                                 outline=outline, width=int(self.s(width)))

    def cut_circle(self, cx, cy, r):
        """Makes a round hole."""
        hole = Image.new("L", self.img.size, 255)
        ImageDraw.Draw(hole).ellipse(self.box(cx, cy, r), fill=0)
        self.img.putalpha(Image.composite(self.img.getchannel("A"), hole, hole))

    def paste(self, other, x, y):
        """Composes another picture (drawn at the same scale) with its top left at (x, y)."""
        self.img.alpha_composite(other.img, (int(self.s(x)), int(self.s(y))))

    def text(self, cx, cy, word, height, fill, stroke, max_width=None):
        """A word centred at (cx, cy), `height` tall, squeezed to max_width when wider."""
        font = ImageFont.truetype(FONT, int(self.s(height)))
        sw = max(1, int(self.s(height * 0.09)))
        l, t, r, b = self.d.textbbox((0, 0), word, font=font, stroke_width=sw)
        layer = Image.new("RGBA", (r - l, b - t), (0, 0, 0, 0))
        ImageDraw.Draw(layer).text((-l, -t), word, font=font, fill=fill, stroke_width=sw, stroke_fill=stroke)
        if max_width and layer.width > self.s(max_width):
            layer = layer.resize((int(self.s(max_width)), layer.height), Image.LANCZOS)
        self.img.alpha_composite(layer, (int(self.s(cx) - layer.width / 2), int(self.s(cy) - layer.height / 2)))

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def vertical_gradient(w, h, stops):
    """An opaque picture (plain scale) whose colour runs through `stops` [(t, colour)] top to bottom."""
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                c = mix(c0, c1, (t - t0) / max(1e-6, t1 - t0))
                break
        for x in range(w):
            px[x, y] = rgba(c)
    return img


def star_points(cx, cy, r_out, r_in, n=5, turn=-math.pi / 2):
    pts = []
    for k in range(n * 2):
        r = r_out if k % 2 == 0 else r_in
        a = turn + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, steps=60):
    pts = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34, cy - y * size / 34 - size * 0.05))
    return pts


# ---- rank badges -------------------------------------------------------------------------------

RANKS = [  # letter, coin colour, starburst points (0: a plain coin), small stars on top
    ("D", "#7d86a8", 0, 0),
    ("C", "#2fb3cf", 0, 0),
    ("B", "#37c464", 0, 0),
    ("A", "#f0b92a", 0, 0),
    ("S", "#ff8a2a", 12, 1),
    ("SS", "#ff4868", 14, 2),
    ("SSS", "#b54cff", 16, 3),
    ("F", "#8a3b3b", 0, 0),
]


def rank_badge(letter, colour, points, stars):
    size = 96
    p = Pic(size, size)
    c = hexrgb(colour)
    cx = cy = size / 2
    if points:
        p.poly(star_points(cx, cy + 2, 45, 38, points), rgba(shade(c, 0.35)))
        p.circle(cx, cy + 2, 36, fill=rgba(shade(c, -0.45)))
    else:
        p.circle(cx, cy + 2, 42, fill=rgba(shade(c, -0.45)))
    radius = 34 if points else 39
    p.circle(cx, cy + 2, radius, fill=rgba(c))
    p.circle(cx, cy - 2, radius - 8, fill=rgba(shade(c, 0.18)))
    p.circle(cx, cy + 2, radius - 4, outline=(255, 255, 255, 140), width=2)
    height = {1: 46, 2: 40, 3: 34}[len(letter)]
    p.text(cx, cy + 3, letter, height, (255, 255, 255, 255), rgba(shade(c, -0.6)), max_width=radius * 1.75)
    for k in range(stars):
        sx = cx + (k - (stars - 1) / 2) * 16
        p.poly(star_points(sx, 9, 7.5, 3.2), (255, 241, 150, 255))
    if letter == "F":  # a crack through the failed coin
        p.line([(cx + 18, cy - 30), (cx + 8, cy - 12), (cx + 16, cy - 2), (cx + 4, cy + 14)], (40, 10, 10, 200), 2.5)
    return p.done()


# ---- CDs ---------------------------------------------------------------------------------------

def cd(index):
    size = 256
    p = Pic(size, size)
    cx = cy = size / 2
    halloween = index == 15
    hue = (index * 0.0667) % 1.0
    label = (255, 140, 20) if halloween else tuple(int(v * 255) for v in colorsys.hsv_to_rgb(hue, 0.75, 0.95))
    disc = (26, 20, 30) if halloween else mix((200, 205, 220), label, 0.25)
    p.circle(cx, cy, 126, fill=rgba(shade(disc, -0.35)))
    p.circle(cx, cy, 122, fill=rgba(disc))
    for r in range(60, 120, 7):  # grooves
        p.circle(cx, cy, r, outline=rgba(shade(disc, -0.12 if r % 2 else 0.1), 160), width=1)
    # A light on the surface, on one side only, so a spinning disc is seen to spin.
    p.d.pieslice(p.box(cx, cy, 120), 200, 235, fill=(255, 255, 255, 70))
    p.d.pieslice(p.box(cx, cy, 120), 20, 40, fill=(255, 255, 255, 40))
    p.circle(cx, cy, 58, fill=rgba(label))
    pattern = index % 4
    dark = rgba(shade(label, -0.35))
    light = rgba(shade(label, 0.45))
    if halloween:  # a pumpkin's face round the hole
        face = (30, 10, 0, 255)
        p.poly([(cx - 40, cy - 18), (cx - 22, cy - 18), (cx - 31, cy - 38)], face)
        p.poly([(cx + 22, cy - 18), (cx + 40, cy - 18), (cx + 31, cy - 38)], face)
        mouth = [(cx - 40, cy + 24)]
        for k in range(7):
            mouth.append((cx - 40 + 13 * k + 6.5, cy + (34 if k % 2 == 0 else 26)))
        mouth += [(cx + 40, cy + 24), (cx + 24, cy + 46), (cx - 24, cy + 46)]
        p.poly(mouth, face)
    elif pattern == 0:  # stripes across the label
        for k in range(-3, 4):
            y = cy + k * 15
            half = math.sqrt(max(0.0, 58 ** 2 - (k * 15) ** 2))
            p.line([(cx - half, y), (cx + half, y)], dark, 5)
    elif pattern == 1:  # rings
        for r in (48, 38, 28):
            p.circle(cx, cy, r, outline=dark, width=4)
    elif pattern == 2:  # dots
        for k in range(8):
            a = k * math.pi / 4
            p.circle(cx + 40 * math.cos(a), cy + 40 * math.sin(a), 7, fill=light)
    else:  # rays
        for k in range(6):
            a = k * math.pi / 3
            p.d.pieslice(p.box(cx, cy, 58), math.degrees(a), math.degrees(a) + 30, fill=dark)
    if not halloween:  # a note printed near the label's edge
        nx, ny = cx + 24, cy - 34
        p.circle(nx - 6, ny + 10, 6, fill=(255, 255, 255, 235))
        p.line([(nx, ny + 10), (nx, ny - 10), (nx + 9, ny - 5)], (255, 255, 255, 235), 3)
    p.cut_circle(cx, cy, 16)
    p.circle(cx, cy, 20, outline=(255, 255, 255, 120), width=2)
    return p.done()


# ---- theme backgrounds ------------------------------------------------------------------------

BG_W, BG_H = 270, 480


def flake(p, x, y, r, colour):
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = r * math.cos(a), r * math.sin(a)
        p.line([(x - dx, y - dy), (x + dx, y + dy)], colour, max(0.8, r / 4))


def pine(p, x, base, h, colour):
    for k in range(3):
        top = base - h + k * h * 0.28
        w = h * (0.25 + 0.12 * k)
        p.poly([(x, top), (x + w, top + h * 0.42), (x - w, top + h * 0.42)], colour)


def burst(p, x, y, r, colour, rays=14):
    for k in range(rays):
        a = k * 2 * math.pi / rays
        p.line([(x + r * 0.3 * math.cos(a), y + r * 0.3 * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))],
               colour, 1.4)
        p.circle(x + r * 1.08 * math.cos(a), y + r * 1.08 * math.sin(a), 1.5, fill=colour)


def lantern(p, x, y, s):
    p.line([(x, 0), (x, y - s)], (230, 180, 60, 255), 1)
    p.rounded(x - s * 0.9, y - s * 0.75, x + s * 0.9, y + s * 0.75, s * 0.6, fill=(220, 30, 30, 255))
    p.rounded(x - s * 0.5, y - s * 0.95, x + s * 0.5, y - s * 0.7, 1, fill=(240, 190, 60, 255))
    p.rounded(x - s * 0.5, y + s * 0.7, x + s * 0.5, y + s * 0.95, 1, fill=(240, 190, 60, 255))
    for k in (-1, 0, 1):
        p.line([(x + k * s * 0.45, y - s * 0.7), (x + k * s * 0.45, y + s * 0.7)], (150, 10, 10, 255), 1)
    p.line([(x, y + s * 0.95), (x, y + s * 1.6)], (240, 190, 60, 255), 1.5)


def pumpkin(p, x, y, r):
    for dx in (-0.45, 0.45, 0):
        p.d.ellipse([p.s(x + dx * r - r * 0.6), p.s(y - r * 0.8), p.s(x + dx * r + r * 0.6), p.s(y + r * 0.8)],
                    fill=(240, 120, 20, 255), outline=(170, 70, 0, 255), width=int(p.s(1)))
    p.rounded(x - 2, y - r - 5, x + 2, y - r + 2, 1, fill=(60, 120, 30, 255))
    glow = (255, 230, 90, 255)
    p.poly([(x - r * 0.5, y - r * 0.1), (x - r * 0.15, y - r * 0.1), (x - r * 0.32, y - r * 0.42)], glow)
    p.poly([(x + r * 0.15, y - r * 0.1), (x + r * 0.5, y - r * 0.1), (x + r * 0.32, y - r * 0.42)], glow)
    p.poly([(x - r * 0.5, y + r * 0.2), (x + r * 0.5, y + r * 0.2), (x, y + r * 0.55)], glow)


def bat(p, x, y, s, colour):
    p.poly([(x, y), (x - s, y - s * 0.5), (x - s * 0.7, y + s * 0.05), (x - s * 1.2, y + s * 0.1), (x - s * 0.5, y + s * 0.5),
            (x, y + s * 0.3), (x + s * 0.5, y + s * 0.5), (x + s * 1.2, y + s * 0.1), (x + s * 0.7, y + s * 0.05),
            (x + s, y - s * 0.5)], colour)


def background(theme):
    rnd = random.Random(100 + theme)
    stops = {
        0: [(0, (10, 52, 40)), (0.6, (22, 40, 52)), (1, (70, 14, 26))],
        1: [(0, (8, 10, 40)), (0.7, (40, 18, 80)), (1, (70, 30, 90))],
        2: [(0, (18, 16, 58)), (0.6, (40, 24, 92)), (1, (24, 16, 56))],
        3: [(0, (110, 14, 14)), (0.7, (70, 8, 10)), (1, (40, 4, 6))],
        4: [(0, (24, 22, 70)), (0.55, (150, 80, 120)), (1, (240, 170, 150))],
        5: [(0, (20, 8, 40)), (0.65, (60, 20, 60)), (1, (120, 50, 10))],
        6: [(0, (30, 140, 220)), (0.55, (150, 210, 240)), (0.62, (255, 210, 130)), (1, (255, 170, 90))],
    }[theme]
    p = Pic(BG_W, BG_H)
    p.set(vertical_gradient(BG_W * SS, BG_H * SS, stops))
    W, H = BG_W, BG_H
    if theme == 0:  # Xmas: snow, pines and snowy ground
        for _ in range(70):
            x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1.5, 4.5)
            if r > 3.5:
                flake(p, x, y, r, (255, 255, 255, 200))
            else:
                p.circle(x, y, r * 0.5, fill=(255, 255, 255, 170))
        for x, h in ((30, 120), (80, 80), (200, 130), (250, 90)):
            pine(p, x, H - 30, h, (12, 70, 40, 255))
        p.d.ellipse([p.s(-60), p.s(H - 50), p.s(W + 60), p.s(H + 60)], fill=(235, 240, 255, 255))
    elif theme == 1:  # New Year: fireworks over the night
        for _ in range(60):
            p.circle(rnd.uniform(0, W), rnd.uniform(0, H * 0.8), rnd.uniform(0.4, 1.2), fill=(255, 255, 255, 200))
        for x, y, r, c in ((70, 90, 40, (255, 210, 80, 255)), (200, 150, 50, (255, 90, 170, 255)),
                           (120, 250, 34, (90, 230, 255, 255)), (230, 330, 28, (255, 160, 60, 255)),
                           (40, 380, 30, (170, 255, 120, 255))):
            burst(p, x, y, r, c)
    elif theme == 2:  # Normal: soft lights and notes
        for _ in range(14):
            x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(18, 50)
            c = rnd.choice([(255, 110, 190), (110, 150, 255), (180, 110, 255)])
            p.circle(x, y, r, fill=rgba(c, 38))
        for _ in range(8):
            x, y = rnd.uniform(20, W - 20), rnd.uniform(20, H - 20)
            p.circle(x, y + 8, 5, fill=(255, 255, 255, 70))
            p.line([(x + 5, y + 8), (x + 5, y - 10)], (255, 255, 255, 70), 2)
    elif theme == 3:  # China: lanterns and golden clouds
        for x, y in ((50, 80), (140, 120), (225, 70)):
            lantern(p, x, y, 18)
        for cx, cy in ((60, 300), (200, 360), (120, 430)):
            for k in range(3):
                p.d.arc(p.box(cx + k * 22 - 22, cy, 14), 180, 360, fill=(240, 190, 60, 200), width=int(p.s(2.5)))
            p.line([(cx - 40, cy), (cx + 40, cy)], (240, 190, 60, 200), 2.5)
    elif theme == 4:  # Japan: the sun, the mountain, petals
        p.circle(W * 0.62, H * 0.38, 60, fill=(235, 60, 70, 255))
        p.poly([(-20, H * 0.72), (W * 0.45, H * 0.42), (W + 40, H * 0.78), (W + 40, H), (-20, H)], (40, 40, 90, 255))
        p.poly([(W * 0.36, H * 0.48), (W * 0.45, H * 0.42), (W * 0.56, H * 0.49), (W * 0.5, H * 0.52), (W * 0.45, H * 0.48),
                (W * 0.4, H * 0.52)], (245, 245, 255, 255))
        for _ in range(40):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            p.d.ellipse([p.s(x - 3), p.s(y - 1.8), p.s(x + 3), p.s(y + 1.8)], fill=(255, 190, 215, 230))
    elif theme == 5:  # Halloween: the moon, bats, hills and pumpkins
        p.circle(W * 0.7, H * 0.18, 46, fill=(250, 235, 170, 255))
        p.circle(W * 0.7 + 12, H * 0.18 - 6, 8, fill=(230, 210, 150, 255))
        for x, y, s in ((60, 90, 14), (110, 140, 10), (40, 190, 8), (200, 230, 11)):
            bat(p, x, y, s, (10, 4, 20, 255))
        p.d.ellipse([p.s(-80), p.s(H - 120), p.s(W * 0.7), p.s(H + 80)], fill=(20, 8, 24, 255))
        p.d.ellipse([p.s(W * 0.3), p.s(H - 90), p.s(W + 80), p.s(H + 90)], fill=(30, 12, 30, 255))
        for x, y, r in ((50, H - 40, 20), (210, H - 28, 16), (140, H - 18, 12)):
            pumpkin(p, x, y, r)
    elif theme == 6:  # Summer: the sun over the sea, a palm on the beach
        p.circle(W * 0.3, H * 0.2, 34, fill=(255, 240, 150, 255))
        p.d.rectangle([0, p.s(H * 0.62), p.s(W), p.s(H * 0.82)], fill=(30, 120, 190, 255))
        for k in range(6):
            y = H * 0.64 + k * 14
            p.line([(x, y + 3 * math.sin(x / 12 + k)) for x in range(0, W + 1, 6)], (200, 235, 255, 160), 1.5)
        p.d.ellipse([p.s(-60), p.s(H * 0.8), p.s(W + 60), p.s(H + 80)], fill=(250, 215, 140, 255))
        trunk = [(W * 0.82 + 10 * math.sin(t / 10), H * 0.86 - t * 1.9) for t in range(0, 60)]
        p.line(trunk, (120, 80, 40, 255), 7)
        tx, ty = trunk[-1]
        for a in (-150, -120, -60, -30, 200, 10):
            r = math.radians(a)
            p.line([(tx, ty), (tx + 28 * math.cos(r), ty + 28 * math.sin(r) * 0.6 + 8)], (30, 130, 60, 255), 6)
    return p.done()


def theme_card(bg):
    w, h = 160, 140
    crop = bg.crop((0, 60, BG_W, 60 + int(BG_W * h / w))).resize((w, h), Image.LANCZOS)
    mask = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=18 * SS, fill=255)
    crop.putalpha(mask.resize((w, h), Image.LANCZOS))
    return crop


# ---- row bars ----------------------------------------------------------------------------------

BAR_W, BAR_H = 520, 100


def bar(index):
    p = Pic(BAR_W, BAR_H)
    W, H, R = BAR_W, BAR_H, 48
    if index in (4, 5):  # the selection frames: an outline over the bar
        if index == 4:
            p.rounded(2, 2, W - 2, H - 2, R, outline=(255, 214, 80, 255), width=6)
            p.rounded(8, 8, W - 8, H - 8, R - 6, outline=(255, 240, 170, 120), width=2)
        else:
            p.rounded(2, 2, W - 2, H - 2, R, outline=(255, 255, 255, 255), width=7)
            stripes = Pic(W, H)
            for x in range(-H, W + H, 22):
                stripes.poly([(x, 0), (x + 11, 0), (x + 11 - H, H), (x - H, H)], (220, 30, 40, 255))
            ring = Pic(W, H)
            ring.rounded(2, 2, W - 2, H - 2, R, outline=(255, 255, 255, 255), width=7)
            stripes.img.putalpha(Image.composite(stripes.img.getchannel("A"), Image.new("L", stripes.img.size, 0),
                                                 ring.img.getchannel("A")))
            p.img.alpha_composite(stripes.img)
            p.rounded(11, 11, W - 11, H - 11, R - 9, outline=(40, 160, 70, 200), width=3)
        return p.done()
    base, rim = {
        0: ((92, 58, 168), (150, 120, 230)),
        1: ((46, 46, 62), (80, 80, 100)),
        2: ((20, 150, 160), (255, 200, 110)),
        3: ((170, 24, 36), (255, 220, 220)),
        6: ((150, 20, 22), (240, 190, 60)),
        7: ((60, 20, 70), (255, 130, 30)),
        8: ((20, 30, 90), (255, 215, 90)),
    }[index]
    fill = Pic(W, H)
    if index == 2:  # sea to sand, left to right
        g = vertical_gradient(H * SS, W * SS, [(0, (20, 150, 170)), (1, (250, 170, 90))]).rotate(90, expand=True)
        fill.set(g.transpose(Image.FLIP_LEFT_RIGHT))
    else:
        fill.set(vertical_gradient(W * SS, H * SS, [(0, shade(base, 0.2)), (1, shade(base, -0.25))]))
    if index == 1:  # locked: hatching
        for x in range(-H, W + H, 18):
            fill.poly([(x, 0), (x + 6, 0), (x + 6 - H, H), (x - H, H)], (255, 255, 255, 14))
    elif index == 2:
        fill.line([(x, H * 0.75 + 4 * math.sin(x / 14)) for x in range(0, W + 1, 4)], (255, 255, 255, 150), 2.5)
    elif index == 3:  # snow on top, holly berries
        # a thin cap, so the labels along the row's top edge stay readable
        fill.poly([(0, 0), (W, 0)] + [(x, 7 + 3 * math.sin(x / 11)) for x in range(W, -1, -4)], (250, 250, 255, 255))
        for x in range(40, W, 90):
            fill.circle(x, H - 14, 4, fill=(30, 140, 60, 255))
            fill.circle(x + 8, H - 14, 4, fill=(30, 140, 60, 255))
            fill.circle(x + 4, H - 11, 3, fill=(255, 60, 60, 255))
    elif index == 6:  # a golden fret line along the bottom
        y = H - 16
        for x in range(30, W - 30, 24):
            fill.line([(x, y), (x, y - 8), (x + 12, y - 8), (x + 12, y - 4), (x + 6, y - 4)], (240, 190, 60, 200), 2)
    elif index == 7:
        for x in range(50, W, 120):
            fill.circle(x, H * 0.6, 6, fill=(255, 130, 30, 120))
    elif index == 8:
        rnd = random.Random(8)
        for _ in range(40):
            fill.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1, 2.5),
                        fill=rgba(rnd.choice([(255, 215, 90), (255, 120, 190), (120, 220, 255)]), 200))
    # the gloss on the top half
    fill.rounded(14, 6, W - 14, H * 0.42, R * 0.6, fill=(255, 255, 255, 30))
    mask = Pic(W, H)
    mask.rounded(1, 1, W - 1, H - 1, R, fill=(255, 255, 255, 255))
    fill.img.putalpha(mask.img.getchannel("A"))
    p.img.alpha_composite(fill.img)
    p.rounded(1, 1, W - 1, H - 1, R, outline=rgba(rim, 230), width=3)
    return p.done()


# ---- small pictures ---------------------------------------------------------------------------

def trophy():
    p = Pic(128, 128)
    gold, dark = (255, 200, 60), (190, 120, 20)
    p.d.arc(p.box(34, 46, 18), 90, 270, fill=rgba(dark), width=int(p.s(6)))
    p.d.arc(p.box(94, 46, 18), 270, 90, fill=rgba(dark), width=int(p.s(6)))
    p.d.chord([p.s(30), p.s(8), p.s(98), p.s(92)], 0, 180, fill=rgba(gold))
    p.rounded(30, 8, 98, 50, 4, fill=rgba(gold))
    p.rounded(56, 84, 72, 104, 2, fill=rgba(dark))
    p.rounded(40, 102, 88, 116, 4, fill=rgba(dark))
    p.poly(star_points(64, 44, 18, 8), (255, 250, 210, 255))
    return p.done()


def unlock_icon():
    p = Pic(128, 128)
    p.circle(64, 64, 60, fill=(40, 190, 230, 255))
    p.circle(64, 64, 52, fill=(60, 215, 250, 255))
    p.d.arc(p.box(78, 44, 16), 180, 360, fill=(255, 255, 255, 255), width=int(p.s(7)))
    p.line([(94, 44), (94, 52)], (255, 255, 255, 255), 7)
    p.rounded(34, 52, 82, 92, 8, fill=(255, 255, 255, 255))
    p.circle(58, 68, 6, fill=(40, 150, 200, 255))
    p.rounded(56, 68, 60, 82, 2, fill=(40, 150, 200, 255))
    return p.done()


def ball(index, colour):
    size = 96
    p = Pic(size, size)
    c = hexrgb(colour)
    cx = cy = size / 2
    r = 44
    # shaded body: light top left, dark bottom right
    body = Image.new("RGBA", (size * SS, size * SS))
    px = body.load()
    for y in range(0, size * SS):
        for x in range(0, size * SS):
            dx, dy = (x / SS - cx + 14) / (r * 1.5), (y / SS - cy + 14) / (r * 1.5)
            t = min(1.0, math.sqrt(dx * dx + dy * dy))
            px[x, y] = rgba(mix(shade(c, 0.25), shade(c, -0.4), t))
    decor = BlendDraw(body)
    other = rgba(shade(c, -0.55)) if sum(c) > 420 else (255, 255, 255, 230)
    k = index % 8
    S = lambda v: v * SS
    if k == 1:  # a band round its middle
        decor.rectangle([0, S(cy - 9), S(size), S(cy + 9)], fill=other)
    elif k == 2:  # dots
        for ox, oy in ((-18, -16), (14, -20), (20, 12), (-12, 18), (0, -2), (-26, 4)):
            decor.ellipse([S(cx + ox - 5), S(cy + oy - 5), S(cx + ox + 5), S(cy + oy + 5)], fill=other)
    elif k == 3:  # a star
        decor.polygon([(S(x), S(y)) for x, y in star_points(cx, cy + 2, 24, 10)], fill=other)
    elif k == 4:  # an eye
        decor.ellipse([S(cx - 20), S(cy - 20), S(cx + 20), S(cy + 20)], fill=(255, 255, 255, 240))
        decor.ellipse([S(cx - 9), S(cy - 9), S(cx + 9), S(cy + 9)], fill=(20, 20, 30, 255))
    elif k == 5:  # two halves
        decor.pieslice([S(cx - r), S(cy - r), S(cx + r), S(cy + r)], 45, 225, fill=rgba(shade(c, -0.3)))
    elif k == 6:  # a checker
        for gy in range(-3, 4):
            for gx in range(-3, 4):
                if (gx + gy) % 2 == 0:
                    decor.rectangle([S(cx + gx * 13 - 6.5), S(cy + gy * 13 - 6.5), S(cx + gx * 13 + 6.5), S(cy + gy * 13 + 6.5)],
                                    fill=rgba(shade(c, -0.3)))
    elif k == 7:  # a smile
        decor.ellipse([S(cx - 16), S(cy - 14), S(cx - 8), S(cy - 4)], fill=(20, 20, 30, 255))
        decor.ellipse([S(cx + 8), S(cy - 14), S(cx + 16), S(cy - 4)], fill=(20, 20, 30, 255))
        decor.arc([S(cx - 20), S(cy - 14), S(cx + 20), S(cy + 20)], 20, 160, fill=(20, 20, 30, 255), width=S(4))
    if index >= 8:  # the second and third rows of the shop wear rings
        for ring in range(1 + (index >= 16)):
            rr = r - 4 - ring * 8
            decor.ellipse([S(cx - rr), S(cy - rr), S(cx + rr), S(cy + rr)], outline=(255, 255, 255, 150), width=S(2))
    mask = Pic(size, size)
    mask.circle(cx, cy, r, fill=(255, 255, 255, 255))
    body.putalpha(mask.img.getchannel("A"))
    p.img.alpha_composite(body)
    p.circle(cx - 15, cy - 17, 9, fill=(255, 255, 255, 150))
    p.circle(cx, cy, r, outline=rgba(shade(c, -0.6), 255), width=2)
    return p.done()


def trail(index, colour):
    w, h = 192, 96
    p = Pic(w, h)
    c = hexrgb(colour)
    cy = h / 2
    k = index % 8
    # a streak from a thin faded tail on the left to the head on the right
    for x in range(8, 160, 2):
        t = (x - 8) / 152
        half = 4 + 18 * t
        yy = cy + (10 * math.sin(x / 14) if k == 3 else 0) + ((10 if (x // 16) % 2 else -10) * t if k == 4 else 0)
        alpha = int(40 + 200 * t)
        if k in (1, 6):
            if x % 16 == 0:
                rr = half * (0.5 if k == 1 else 0.75)
                p.circle(x, yy, rr, fill=rgba(c, alpha) if k == 1 else None, outline=rgba(c, alpha) if k == 6 else None,
                         width=2)
            continue
        if k == 5:
            for off in (-0.6, 0.6):
                p.circle(x, yy + off * half, half * 0.3, fill=rgba(c, alpha))
            continue
        p.circle(x, yy, half * (0.55 if k == 7 and (x // 10) % 2 else 1.0) * 0.6, fill=rgba(c, alpha))
    if k == 2:
        rnd = random.Random(index)
        for _ in range(8):
            p.poly(star_points(rnd.uniform(20, 150), rnd.uniform(cy - 22, cy + 22), 7, 2.5, 4), (255, 255, 255, 220))
    if k == 7:
        for x in range(40, 160, 24):
            p.poly([(x, cy - 10), (x + 16, cy), (x, cy + 10)], rgba(shade(c, 0.5), 200))
    p.circle(166, cy, 20, fill=rgba(shade(c, 0.25)))
    p.circle(166, cy, 20, outline=rgba(shade(c, -0.4)), width=2)
    p.circle(160, cy - 7, 6, fill=(255, 255, 255, 160))
    return p.done()


def hearts():
    on = Pic(64, 64)
    on.poly(heart_points(32, 34, 56), (235, 45, 80, 255))
    on.poly(heart_points(32, 32, 44), (255, 85, 115, 255))
    on.circle(21, 22, 5, fill=(255, 255, 255, 170))
    off = Pic(64, 64)
    off.poly(heart_points(32, 34, 56), (255, 255, 255, 210))
    inner = Pic(64, 64)
    inner.poly(heart_points(32, 34, 42), (255, 255, 255, 255))
    hole = inner.img.getchannel("A").point(lambda v: 255 - v)
    off.img.putalpha(Image.composite(off.img.getchannel("A"), Image.new("L", off.img.size, 0), hole))
    return on.done(), off.done()


def play_buttons():
    on = Pic(96, 96)
    on.circle(48, 48, 44, fill=(255, 90, 150, 255))
    on.circle(48, 46, 38, fill=(255, 120, 170, 255))
    for k, hgt in enumerate((22, 34, 16)):  # the song plays: bars of a level meter
        x = 34 + k * 14
        on.rounded(x - 5, 62 - hgt, x + 5, 64, 3, fill=(255, 255, 255, 255))
    off = Pic(96, 96)
    off.circle(48, 48, 44, fill=(40, 190, 110, 255))
    off.circle(48, 46, 38, fill=(70, 215, 135, 255))
    off.poly([(38, 28), (70, 48), (38, 68)], (255, 255, 255, 255))
    return on.done(), off.done()


def speaker_ring():
    p = Pic(128, 128)
    p.circle(64, 64, 60, outline=(255, 255, 255, 200), width=5)
    p.circle(64, 64, 50, outline=(255, 255, 255, 90), width=2)
    for k in range(12):
        a = k * math.pi / 6
        r0, r1 = (50, 62) if k % 3 == 0 else (54, 60)
        p.line([(64 + r0 * math.cos(a), 64 + r0 * math.sin(a)), (64 + r1 * math.cos(a), 64 + r1 * math.sin(a))],
               (255, 255, 255, 255), 4 if k % 3 == 0 else 2)
    p.circle(64, 6, 5, fill=(255, 220, 90, 255))  # one bright mark
    return p.done()


GIFT_BODY, GIFT_RIBBON = (250, 107, 158), (255, 205, 80)


def gift_lid(p, x0, y0):
    """The lid with its ribbon band and bow, its top left at (x0, y0) (200 wide, 38 tall)."""
    for k, (r_out, r_in) in enumerate(((26, 11), (26, 11))):  # the bow's two loops
        cx = x0 + (74 if k == 0 else 126)
        p.circle(cx, y0 - 14, r_out, fill=rgba(shade(GIFT_RIBBON, -0.15)))
        p.circle(cx, y0 - 14, r_in, fill=rgba(shade(GIFT_BODY, -0.35)))
    p.circle(x0 + 100, y0 - 4, 13, fill=rgba(GIFT_RIBBON))
    p.rounded(x0, y0, x0 + 200, y0 + 38, 8, fill=rgba(shade(GIFT_BODY, 0.12)))
    p.rounded(x0, y0 + 26, x0 + 200, y0 + 38, 6, fill=rgba(shade(GIFT_BODY, -0.12)))
    p.d.rectangle([p.s(x0 + 88), p.s(y0), p.s(x0 + 112), p.s(y0 + 38)], fill=rgba(GIFT_RIBBON))


def gift_body(p):
    p.rounded(40, 120, 216, 240, 10, fill=rgba(GIFT_BODY))
    p.rounded(40, 206, 216, 240, 10, fill=rgba(shade(GIFT_BODY, -0.15)))
    p.d.rectangle([p.s(116), p.s(120), p.s(140), p.s(240)], fill=rgba(GIFT_RIBBON))


def gift_boxes():
    closed = Pic(256, 256)
    gift_body(closed)
    gift_lid(closed, 28, 88)
    opened = Pic(256, 256)
    for k in range(9):  # light from inside the box, in rays
        a = math.pi * (1.1 + 0.8 * k / 8)
        tip = (128 + 150 * math.cos(a), 118 + 150 * math.sin(a))
        side = (128 + 150 * math.cos(a + 0.09), 118 + 150 * math.sin(a + 0.09))
        opened.poly([(128, 118), tip, side], (255, 226, 120, 215))
    opened.circle(128, 116, 40, fill=(255, 236, 150, 235))
    gift_body(opened)
    opened.rounded(46, 112, 210, 130, 6, fill=rgba(shade(GIFT_BODY, -0.45)))  # the open top, seen inside
    lid = Pic(256, 256)
    gift_lid(lid, 28, 150)
    lid.set(lid.img.rotate(18, resample=Image.BICUBIC, center=(lid.s(128), lid.s(169))))
    opened.paste(lid, -48, -104)
    for x, y, r in ((200, 64, 12), (226, 112, 8), (172, 30, 7), (92, 36, 6)):
        opened.poly(star_points(x, y, r, r * 0.4, 4), (255, 250, 220, 255))
    return closed.done(), opened.done()


# ---- the whole set ----------------------------------------------------------------------------

def sprite_looks():
    with open(os.path.join(ROOT, "assets", "Looks", "looks.json"), encoding="utf-8") as f:
        return json.load(f)["sprites"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "Sprites"))
    args = parser.parse_args()

    def save(img, name, colours=256):
        """Writes a palette PNG: these pictures have few colours, and the files stay small."""
        path = os.path.join(args.out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.quantize(colours, method=Image.FASTOCTREE, dither=Image.NONE).save(path, optimize=True)

    for i, badge in enumerate(RANKS):
        save(rank_badge(*badge), "rank_%d" % i)
    for i in range(16):
        save(cd(i), "cd_disc_%02d" % i)
    for theme in range(7):
        bg = background(theme)
        save(bg, "bg_home_%d" % theme)
        save(theme_card(bg), "Themes/theme_%02d" % theme)
    for i in range(9):
        save(bar(i), "bar_song_%d" % i)
    save(trophy(), "achievement_icon_0")
    save(unlock_icon(), "achievement_icon_1")
    looks = sprite_looks()
    for i in range(24):
        save(ball(i, looks["Balls/ball_%02d" % i]["color"]), "Balls/ball_%02d" % i)
    for i in range(8):
        save(trail(i, looks["Trails/trail_%02d" % i]["color"]), "Trails/trail_%02d" % i)
    on, off = hearts()
    save(on, "like_heart_on")
    save(off, "like_heart_off")
    on, off = play_buttons()
    save(on, "button_play_on")
    save(off, "button_play_off")
    save(speaker_ring(), "speaker_ring")
    closed, opened = gift_boxes()
    save(closed, "gift_box_closed")
    save(opened, "gift_box_open")
    print("wrote the pictures into", args.out)


if __name__ == "__main__":
    main()
