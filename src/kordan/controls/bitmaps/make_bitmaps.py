#!/usr/bin/env python3
"""Draws the framework's bitmap resources (our own simple artwork) as small
palette PNGs, and writes kdBitmaps.qrc next to this folder.

Glyphs are 16 x 16; a bitmap with two glyph states holds the normal glyph
and, to its right, the disabled one. The bottom-left pixel is the mask
colour (fuchsia for glyphs, white for the grid indicators). Each bitmap also
gets a "_16C" variant restricted to the 16 basic colours, for the old look.
Run it from anywhere: python3 make_bitmaps.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

FUCHSIA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREEN = (40, 150, 60)
DARKGREEN = (20, 110, 40)
RED = (200, 40, 40)
DARKRED = (140, 20, 20)
BLUE = (40, 90, 200)
NAVY = (20, 40, 120)
GREY = (128, 128, 128)
LIGHTGREY = (192, 192, 192)
YELLOW = (250, 210, 40)
ORANGE = (230, 130, 30)
BROWN = (130, 80, 40)
TEAL = (30, 140, 150)

BASIC16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h, self.bg = w, h, bg
        self.px = [[bg] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for dx in range(width):
                for dy in range(width):
                    self.put(x + dx, y + dy, c)

    def triangle(self, pts, c):
        (ax, ay), (bx, by), (cx, cy) = pts
        def side(px, py, qx, qy, rx, ry):
            return (qx - px) * (ry - py) - (qy - py) * (rx - px)
        for y in range(self.h):
            for x in range(self.w):
                d1 = side(ax, ay, bx, by, x, y)
                d2 = side(bx, by, cx, cy, x, y)
                d3 = side(cx, cy, ax, ay, x, y)
                neg = d1 < 0 or d2 < 0 or d3 < 0
                pos = d1 > 0 or d2 > 0 or d3 > 0
                if not (neg and pos):
                    self.put(x, y, c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r and (ring is None or d >= (r - ring) ** 2):
                    self.put(x, y, c)

    def pattern(self, x0, y0, rows, c):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == '#':
                    self.put(x0 + dx, y0 + dy, c)

    def blit(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                self.put(x0 + x, y0 + y, other.px[y][x])


def disabled(glyph):
    """The greyed state: every drawn pixel becomes grey, with a white shadow."""
    out = Canvas(glyph.w, glyph.h, glyph.bg)
    for y in range(glyph.h):
        for x in range(glyph.w):
            if glyph.px[y][x] != glyph.bg:
                out.put(x + 1, y + 1, WHITE)
    for y in range(glyph.h):
        for x in range(glyph.w):
            if glyph.px[y][x] != glyph.bg:
                out.put(x, y, GREY)
    return out


def two_states(glyph):
    c = Canvas(glyph.w * 2, glyph.h, glyph.bg)
    c.blit(glyph, 0, 0)
    c.blit(disabled(glyph), glyph.w, 0)
    return c


def nearest_basic(c):
    return min(BASIC16, key=lambda b: sum((p - q) ** 2 for p, q in zip(b, c)))


def to_16_colours(canvas):
    out = Canvas(canvas.w, canvas.h, canvas.bg)
    out.px = [[nearest_basic(p) for p in row] for row in canvas.px]
    return out


def write_png(path, canvas):
    colours = sorted({p for row in canvas.px for p in row})
    index = {c: i for i, c in enumerate(colours)}
    raw = b''.join(b'\x00' + bytes(index[p] for p in row) for row in canvas.px)
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 3, 0, 0, 0))
    png += chunk(b'PLTE', b''.join(bytes(c) for c in colours))
    png += chunk(b'IDAT', zlib.compress(raw, 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def glyph(draw, size=16, bg=FUCHSIA):
    c = Canvas(size, size, bg)
    draw(c)
    return c


def check(colour):
    return lambda c: (c.line(2, 8, 6, 12, colour, 2), c.line(6, 12, 13, 3, colour, 2))


def cross(colour):
    return lambda c: (c.line(3, 3, 12, 12, colour, 2), c.line(12, 3, 3, 12, colour, 2))


QUESTION = [' #### ', '##  ##', '    ##', '   ## ', '  ##  ', '  ##  ', '      ', '  ##  ']
EXCLAIM = ['##', '##', '##', '##', '##', '##', '##', '  ', '##', '##']


def help_glyph(c):
    c.disc(7, 7, 7, BLUE)
    c.pattern(4, 3, QUESTION, WHITE)


def no_glyph(c):
    c.disc(7, 7, 7, RED, ring=2)
    c.line(3, 11, 11, 3, RED, 2)


def video_glyph(c):
    c.rect(1, 3, 14, 12, BLACK)
    c.triangle([(5, 5), (5, 10), (10, 7)], WHITE)


def door_glyph(c):
    c.rect(3, 1, 12, 14, BROWN)
    c.frame(3, 1, 12, 14, BLACK)
    c.rect(9, 7, 10, 8, YELLOW)


def arrow(left, bar=False):
    def draw(c):
        if left:
            c.triangle([(11, 3), (11, 12), (4, 7)], NAVY)
            if bar:
                c.rect(2, 3, 3, 12, NAVY)
        else:
            c.triangle([(4, 3), (4, 12), (11, 7)], NAVY)
            if bar:
                c.rect(12, 3, 13, 12, NAVY)
    return draw


def plus_glyph(c):
    c.rect(7, 2, 8, 13, GREEN)
    c.rect(2, 7, 13, 8, GREEN)


def minus_glyph(c):
    c.rect(2, 7, 13, 8, RED)


def pencil_glyph(c):
    c.line(3, 12, 11, 4, ORANGE, 2)
    c.line(12, 3, 13, 2, BLACK)
    c.put(2, 13, BLACK)


def refresh_glyph(c):
    c.disc(7, 8, 6, GREEN, ring=2)
    c.rect(8, 1, 15, 5, FUCHSIA)
    c.triangle([(8, 0), (8, 6), (13, 3)], GREEN)


def list_glyph(c):
    c.triangle([(4, 6), (11, 6), (7, 10)], BLACK)


def details_glyph(c):
    for x in (3, 7, 11):
        c.rect(x, 10, x + 1, 11, BLACK)


def wand_glyph(c):
    c.line(2, 13, 9, 6, BROWN, 2)
    c.pattern(9, 1, ['  #  ', ' ### ', '#####', ' ### ', '  #  '], YELLOW)


def link_glyph(c):
    c.rect(2, 6, 9, 9, GREEN)
    c.triangle([(9, 2), (9, 13), (14, 7)], GREEN)


def funnel_glyph(c):
    c.triangle([(1, 2), (14, 2), (7, 9)], TEAL)
    c.rect(6, 9, 8, 14, TEAL)


def noselect_glyph(c):
    c.frame(2, 2, 13, 13, BLACK)
    c.line(4, 11, 11, 4, RED, 2)


def copy_glyph(c):
    c.rect(2, 2, 9, 10, WHITE)
    c.frame(2, 2, 9, 10, NAVY)
    c.rect(6, 5, 13, 13, WHITE)
    c.frame(6, 5, 13, 13, NAVY)


def printer_glyph(c):
    c.rect(4, 1, 11, 6, WHITE)
    c.frame(4, 1, 11, 6, BLACK)
    c.rect(1, 6, 14, 11, LIGHTGREY)
    c.frame(1, 6, 14, 11, BLACK)
    c.rect(4, 10, 11, 14, WHITE)
    c.frame(4, 10, 11, 14, BLACK)
    c.put(12, 8, GREEN)


def spin(up):
    def draw(c):
        if up:
            c.triangle([(1, 3), (7, 3), (4, 0)], BLACK)
        else:
            c.triangle([(1, 0), (7, 0), (4, 3)], BLACK)
    return draw


def indicator(draw):
    return glyph(draw, size=12, bg=WHITE)


def danger(c):
    c.triangle([(15, 1), (1, 29), (30, 29)], BLACK)
    c.triangle([(15, 4), (4, 27), (27, 27)], YELLOW)
    c.pattern(14, 10, EXCLAIM, BLACK)
    c.pattern(14, 11, ['##'] * 5, BLACK)


def iteration_glyph(colour):
    def draw(c):
        for y in (2, 6, 10):
            c.rect(1, y, 3, y + 2, colour)
            c.rect(5, y, 14, y + 2, colour)
        c.frame(0, 1, 15, 13, BLACK)
    return draw


def magnifier_glyph(c):
    c.disc(6, 6, 5, NAVY, ring=2)
    c.line(9, 9, 13, 13, BROWN, 2)


def element_selected_glyph(c):
    c.triangle([(5, 3), (5, 12), (11, 7)], BLACK)


LETTER_A = ['  ##  ', ' #  # ', '#    #', '######', '#    #', '#    #', '#    #']
DIGITS_12 = ['  #    ### ', ' ##   #   #', '# #       #', '  #     ## ', '  #    #   ', '  #   #    ',
             '##### #####']
EURO = ['  #### ', ' #     ', '#####  ', ' #     ', '#####  ', ' #     ', '  #### ']


def letter_glyph(c):
    c.pattern(5, 4, LETTER_A, NAVY)


def digits_glyph(c):
    c.pattern(2, 4, DIGITS_12, DARKGREEN)


def clock_glyph(c):
    c.disc(7, 7, 7, NAVY, ring=1)
    c.line(7, 7, 7, 3, BLACK)
    c.line(7, 7, 10, 9, BLACK)


def euro_glyph(c):
    c.pattern(4, 4, EURO, DARKGREEN)


def picture_glyph(c):
    c.rect(1, 2, 14, 13, WHITE)
    c.frame(1, 2, 14, 13, BLACK)
    c.triangle([(2, 12), (7, 6), (11, 12)], GREEN)
    c.disc(11, 5, 1, YELLOW)


def list_box_glyph(c):
    c.rect(1, 4, 14, 11, WHITE)
    c.frame(1, 4, 14, 11, BLACK)
    c.rect(10, 5, 13, 10, LIGHTGREY)
    c.triangle([(10, 7), (13, 7), (11, 9)], BLACK)


def sort_arrow(down):
    def draw(c):
        if down:
            c.triangle([(4, 5), (11, 5), (7, 10)], GREY)
        else:
            c.triangle([(4, 10), (11, 10), (7, 5)], GREY)
    return draw


BITMAPS = {
    'I_OK': two_states(glyph(check(GREEN))),
    'I_ANNULER': two_states(glyph(cross(RED))),
    'I_AIDE': two_states(glyph(help_glyph)),
    'I_OUI': two_states(glyph(check(DARKGREEN))),
    'I_NON': two_states(glyph(no_glyph)),
    'I_VIDEO': two_states(glyph(video_glyph)),
    'I_FERMER': two_states(glyph(door_glyph)),
    'I_IMPRIMER': two_states(glyph(printer_glyph)),
    'I_DEBUT': two_states(glyph(arrow(True, bar=True))),
    'I_PREC': two_states(glyph(arrow(True))),
    'I_SUIV': two_states(glyph(arrow(False))),
    'I_FIN': two_states(glyph(arrow(False, bar=True))),
    'I_AJOUTLIG': two_states(glyph(plus_glyph)),
    'I_SUPPRLIG': two_states(glyph(minus_glyph)),
    'I_MODEDIT': two_states(glyph(pencil_glyph)),
    'I_ENREG': two_states(glyph(check(BLUE))),
    'I_RETABLIR': two_states(glyph(cross(DARKRED))),
    'I_RAFRAICH': two_states(glyph(refresh_glyph)),
    'I_LISTE': two_states(glyph(list_glyph)),
    'I_PLISTE': two_states(glyph(list_glyph)),
    'I_PDETAIL': two_states(glyph(details_glyph)),
    'I_WIZARD': two_states(glyph(wand_glyph)),
    'I_WIZARD_CLINK': two_states(glyph(link_glyph)),
    'I_FILTRER': two_states(glyph(funnel_glyph)),
    'I_NOSELECT': two_states(glyph(noselect_glyph)),
    'I_COPIER': two_states(glyph(copy_glyph)),
    'I_APPLIQUE': two_states(glyph(check(ORANGE))),
    'I_SPIN_UP': two_states(glyph(spin(True), size=8)),
    'I_SPIN_DOWN': two_states(glyph(spin(False), size=8)),
    'G_INDIC_ARROW': indicator(lambda c: c.triangle([(3, 2), (3, 9), (8, 5)], BLACK)),
    'G_INDIC_EDIT': indicator(lambda c: (c.rect(5, 1, 6, 10, BLACK), c.rect(3, 1, 8, 1, BLACK),
                                         c.rect(3, 10, 8, 10, BLACK))),
    'G_INDIC_INSERT': indicator(lambda c: (c.line(2, 2, 9, 9, BLACK), c.line(9, 2, 2, 9, BLACK),
                                           c.rect(5, 1, 6, 10, BLACK), c.rect(1, 5, 10, 6, BLACK))),
    'G_INDIC_SELECT': indicator(lambda c: (c.triangle([(1, 2), (1, 9), (5, 5)], BLACK),
                                           c.disc(8, 5, 2, BLACK))),
    'I_ITERATION': glyph(iteration_glyph(BLUE)),
    'I_ITERATION_SEL': glyph(iteration_glyph(ORANGE)),
    'I_CHERCHER': two_states(glyph(magnifier_glyph)),
    'I_ELEMENT_SEL': glyph(element_selected_glyph),
    'I_ALPHANUMERIQUE': glyph(letter_glyph),
    'I_NUMERIQUE': glyph(digits_glyph),
    'I_DATE_HEURE': glyph(clock_glyph),
    'I_EURO': glyph(euro_glyph),
    'I_IMAGE': glyph(picture_glyph),
    'I_BOITE_LISTE': glyph(list_box_glyph),
    'I_VIDE': glyph(lambda c: None),
    'I_FLECHE_BAS': glyph(sort_arrow(True)),
    'I_FLECHE_HAUT': glyph(sort_arrow(False)),
    'VEL_DANGER': glyph(danger, size=32, bg=(248, 248, 248)),
}


def main():
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/bitmaps">']
    for name, canvas in sorted(BITMAPS.items()):
        for suffix, image in (('', canvas), ('_16C', to_16_colours(canvas))):
            file = f'{name}{suffix}.png'
            write_png(os.path.join(HERE, file), image)
            lines.append(f'    <file alias="{file}">bitmaps/{file}</file>')
    lines += ['</qresource>', '</RCC>', '']
    with open(os.path.join(HERE, '..', 'kdBitmaps.qrc'), 'w') as f:
        f.write('\n'.join(lines))


if __name__ == '__main__':
    main()
