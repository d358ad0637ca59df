"""Levels 11 to 15: a counter, a chain of two drawings, and rounder shapes."""
from level_kit import Level, write_svg

SKY = '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="%s"/>'


def art():
    # 11: the kitten cannot climb down; the ladder has no rungs.
    write_svg("tree", 1000, 1000, SKY % "#d6efff" + """
  <rect x="0" y="820" width="1000" height="180" fill="#8fd16a"/>
  <path d="M190 830 q20 -200 0 -420 h90 q-20 220 0 420z" fill="#8a5a2b"/>
  <path d="M260 470 q120 -30 230 -20" stroke="#8a5a2b" stroke-width="34" fill="none" stroke-linecap="round"/>
  <circle cx="230" cy="300" r="170" fill="#4caf50"/><circle cx="110" cy="380" r="100" fill="#43a047"/>
  <circle cx="360" cy="360" r="110" fill="#43a047"/>
  <path d="M560 420 v400 M720 420 v400" stroke="#c48a4a" stroke-width="18" stroke-linecap="round"/>
  <g transform="translate(840 770)"><circle r="34" fill="#f2c9a0"/><path d="M-34 -8 q34 -50 68 0" fill="#3b3b58"/>
  <circle cx="-11" cy="4" r="5" fill="#333"/><circle cx="11" cy="4" r="5" fill="#333"/>
  <path d="M-40 40 h80 v70 h-80z" fill="#4a6fd1"/><path d="M-40 50 l-40 -60" stroke="#f2c9a0" stroke-width="14" stroke-linecap="round"/></g>
""")
    write_svg("tree_rung", 160, 24, '<rect x="0" y="2" width="160" height="20" rx="8" fill="#c48a4a"/>')
    write_svg("tree_kitten_up", 120, 100, """
  <ellipse cx="60" cy="70" rx="40" ry="26" fill="#f2a83b"/><circle cx="60" cy="38" r="26" fill="#f2a83b"/>
  <path d="M38 24 l4 -22 l16 16z M82 24 l-4 -22 l-16 16z" fill="#f2a83b"/>
  <circle cx="50" cy="36" r="4" fill="#333"/><circle cx="70" cy="36" r="4" fill="#333"/>
  <path d="M52 50 q8 -6 16 0" stroke="#8a4a2b" stroke-width="4" fill="none"/>
""")
    write_svg("tree_kitten_down", 150, 110, """
  <ellipse cx="70" cy="78" rx="44" ry="28" fill="#f2a83b"/><circle cx="70" cy="44" r="28" fill="#f2a83b"/>
  <path d="M46 28 l4 -24 l18 18z M94 28 l-4 -24 l-18 18z" fill="#f2a83b"/>
  <circle cx="60" cy="40" r="4" fill="#333"/><circle cx="80" cy="40" r="4" fill="#333"/>
  <path d="M60 54 q10 10 20 0" stroke="#8a4a2b" stroke-width="4" fill="none"/>
  <path d="M114 80 q30 -10 26 -50" stroke="#f2a83b" stroke-width="12" fill="none" stroke-linecap="round"/>
""")

    # 12: a treasure map on the beach: mark the spot, then open the chest.
    write_svg("beach", 1000, 1000, SKY % "#bfe6ff" + """
  <rect x="0" y="380" width="1000" height="160" fill="#3b8fd9"/>
  <path d="M0 540 q250 -40 500 0 t500 0 v460 h-1000z" fill="#f4d9a0"/>
  <circle cx="830" cy="160" r="70" fill="#ffd84d"/>
  <path d="M120 560 q10 -160 -20 -300" stroke="#8a5a2b" stroke-width="24" fill="none"/>
  <path d="M100 260 q-80 -10 -110 60 M100 260 q-40 -70 -120 -60 M100 260 q60 -70 140 -40 M100 260 q90 0 120 80" stroke="#3f9a3a" stroke-width="26" fill="none" stroke-linecap="round"/>
  <g transform="translate(800 620)"><path d="M0 0 q30 -40 60 0 l-10 50 h-40z" fill="#e8453c"/><circle cx="30" cy="-20" r="6" fill="#333"/><circle cx="14" cy="-26" r="6" fill="#333"/>
  <path d="M-10 10 l-30 -20 M70 10 l30 -20" stroke="#e8453c" stroke-width="8"/></g>
  <path d="M300 900 l20 -20 l20 20 M600 930 l15 -15 l15 15" stroke="#d9b878" stroke-width="6" fill="none"/>
""")
    write_svg("beach_x", 200, 200, '<path d="M20 20 L180 180 M180 20 L20 180" stroke="#c0392b" stroke-width="24" stroke-linecap="round"/>')
    write_svg("beach_chest", 300, 220, """
  <ellipse cx="150" cy="190" rx="150" ry="30" fill="#c9a66b"/>
  <rect x="40" y="90" width="220" height="110" rx="10" fill="#a0622d" stroke="#6b3e17" stroke-width="8"/>
  <rect x="135" y="110" width="30" height="40" rx="4" fill="#ffd84d" stroke="#b8860b" stroke-width="4"/>
""")
    write_svg("beach_lid", 240, 100, '<path d="M10 95 A110 90 0 0 1 230 95 z" fill="#b5733a" stroke="#6b3e17" stroke-width="8"/>')
    write_svg("beach_gold", 300, 200, """
  <g fill="#ffd84d" stroke="#b8860b" stroke-width="4"><circle cx="90" cy="120" r="26"/><circle cx="140" cy="100" r="26"/>
  <circle cx="190" cy="118" r="26"/><circle cx="120" cy="140" r="22"/><circle cx="170" cy="145" r="22"/></g>
  <path d="M150 20 v30 M100 40 l15 20 M200 40 l-15 20" stroke="#ffd84d" stroke-width="8" stroke-linecap="round"/>
""")

    # 13: the lake has no mountains behind it.
    write_svg("lake", 1000, 1000, SKY % "#ffe7c7" + """
  <circle cx="500" cy="300" r="90" fill="#ff9e5c"/>
  <rect x="0" y="560" width="1000" height="440" fill="#4aa3df"/>
  <path d="M80 640 h200 M400 700 h260 M700 660 h180 M200 780 h240" stroke="#9fd4f5" stroke-width="10" stroke-linecap="round"/>
  <path d="M0 560 h1000 v30 q-500 30 -1000 0z" fill="#6db356"/>
  <path d="M150 590 v-70 M150 520 l-40 60 h80z" fill="#2e7d32" stroke="#2e7d32" stroke-width="8"/>
  <path d="M860 590 l-50 -90 l-50 90z M820 560 l-40 -70 l-40 70z" fill="#2e7d32"/>
  <g transform="translate(420 800)"><path d="M0 0 h160 l-30 40 h-100z" fill="#e8453c"/><path d="M80 0 v-90 l50 70z" fill="#ffffff"/></g>
""")
    write_svg("lake_mountains", 800, 320, """
  <path d="M0 320 L200 20 L400 220 L600 20 L800 320 z" fill="#7d8aa8"/>
  <path d="M200 20 L150 95 L185 85 L215 110 L250 95 z M600 20 L550 95 L585 85 L615 110 L650 95 z" fill="#ffffff"/>
""")
    write_svg("lake_bird", 120, 50, '<path d="M5 40 q25 -35 55 -5 q30 -30 55 5" stroke="#3b3b58" stroke-width="8" fill="none" stroke-linecap="round"/>')

    # 14: a card for grandma is still blank.
    write_svg("card", 1000, 1000, SKY % "#fff0e0" + """
  <rect x="0" y="820" width="1000" height="180" fill="#e0b989"/>
  <rect x="620" y="140" width="240" height="180" fill="#9fd8ff" stroke="#ffffff" stroke-width="16"/>
  <path d="M740 140 v180 M620 230 h240" stroke="#ffffff" stroke-width="10"/>
  <g transform="translate(230 560)"><circle r="60" fill="#f2c9a0"/><path d="M-62 -10 q0 -80 62 -76 q62 -4 62 76 q-20 -40 -62 -44 q-42 4 -62 44z" fill="#c9c9c9"/>
  <circle cx="-20" cy="0" r="18" fill="none" stroke="#333" stroke-width="4"/><circle cx="20" cy="0" r="18" fill="none" stroke="#333" stroke-width="4"/>
  <path d="M-80 70 h160 l30 190 h-220z" fill="#b06be0"/></g>
  <rect x="440" y="380" width="330" height="400" rx="16" fill="#ffffff" stroke="#e0a0b0" stroke-width="10"/>
  <path d="M470 720 h270" stroke="#e0a0b0" stroke-width="6" stroke-dasharray="18 12"/>
  <g transform="translate(600 880)"><circle r="40" fill="#f2c9a0"/><path d="M-40 -6 q40 -60 80 0" fill="#6b4423"/></g>
""")
    write_svg("card_heart", 240, 220, '<path d="M120 210 C40 150 0 110 0 60 A60 60 0 0 1 120 40 A60 60 0 0 1 240 60 C240 110 200 150 120 210 Z" fill="#ff5f7e" stroke="#d43a5c" stroke-width="8"/>')
    write_svg("card_plain", 60, 20, '<path d="M8 12 h44" stroke="#8a4a2b" stroke-width="5" stroke-linecap="round"/>')
    write_svg("card_smile", 60, 26, '<path d="M6 6 q24 24 48 0" stroke="#8a4a2b" stroke-width="5" fill="none" stroke-linecap="round"/>')
    write_svg("card_hearts", 300, 200, """
  <g fill="#ff8fa8"><path d="M60 80 l-24 -24 a14 14 0 0 1 24 -18 a14 14 0 0 1 24 18z"/>
  <path d="M200 50 l-18 -18 a10 10 0 0 1 18 -14 a10 10 0 0 1 18 14z"/>
  <path d="M250 160 l-20 -20 a12 12 0 0 1 20 -16 a12 12 0 0 1 20 16z"/></g>
""")

    # 15: a night without a moon; the owl cannot see.
    write_svg("night", 1000, 1000, SKY % "#1f2a55" + """
  <g fill="#ffffff" opacity="0.5"><circle cx="120" cy="140" r="4"/><circle cx="300" cy="90" r="3"/><circle cx="860" cy="120" r="4"/><circle cx="560" cy="70" r="3"/></g>
  <path d="M0 780 q250 -100 500 -20 q250 -80 500 10 v230 h-1000z" fill="#24463a"/>
  <path d="M120 800 q30 -260 -10 -500 h60 q-30 240 10 500z" fill="#4a3422"/>
  <path d="M150 480 q120 -20 220 10" stroke="#4a3422" stroke-width="26" fill="none" stroke-linecap="round"/>
  <g transform="translate(300 400)"><ellipse rx="60" ry="75" fill="#8d6e63"/><ellipse cy="20" rx="38" ry="45" fill="#bcaaa4"/>
  <path d="M-50 -60 l10 -30 l20 20z M50 -60 l-10 -30 l-20 20z" fill="#8d6e63"/><path d="M-8 -12 l8 14 l8 -14z" fill="#f2a83b"/></g>
  <g fill="#3e2f5b"><rect x="650" y="560" width="200" height="220"/><path d="M630 570 l120 -90 l120 90z"/></g>
  <rect x="700" y="620" width="50" height="60" fill="#33304a"/>
""")
    write_svg("night_eyes_shut", 80, 20, '<path d="M4 10 h28 M48 10 h28" stroke="#3e2723" stroke-width="6" stroke-linecap="round"/>')
    write_svg("night_eyes_open", 90, 44, '<g><circle cx="22" cy="22" r="20" fill="#ffffff"/><circle cx="68" cy="22" r="20" fill="#ffffff"/><circle cx="24" cy="24" r="9" fill="#222"/><circle cx="66" cy="24" r="9" fill="#222"/></g>')
    write_svg("night_moon", 260, 300, '<path d="M180 10 A140 140 0 1 0 180 290 A120 130 0 1 1 180 10 Z" fill="#fff3b0" stroke="#e6c84c" stroke-width="8"/>')
    write_svg("night_stars", 1000, 400, """
  <g fill="#fff3b0"><path d="M100 80 l8 20 l22 2 l-17 14 l6 22 l-19 -12 l-19 12 l6 -22 l-17 -14 l22 -2z"/>
  <path d="M460 140 l6 15 l16 1 l-12 10 l4 16 l-14 -9 l-14 9 l4 -16 l-12 -10 l16 -1z"/>
  <path d="M880 240 l8 20 l22 2 l-17 14 l6 22 l-19 -12 l-19 12 l6 -22 l-17 -14 l22 -2z"/>
  <path d="M640 40 l6 15 l16 1 l-12 10 l4 16 l-14 -9 l-14 9 l4 -16 l-12 -10 l16 -1z"/></g>
""")
    write_svg("night_window", 50, 60, '<rect x="0" y="0" width="50" height="60" fill="#ffd84d"/>')


def levels():
    art()
    out = []

    l11 = Level(11, "tree")
    up = l11.part("KittenUp", "tree_kitten_up", (400, 370, 120, 100), active=True)
    down = l11.part("KittenDown", "tree_kitten_down", (560, 720, 150, 110))
    rungs = []
    for i, y in enumerate((470, 600, 730)):
        rung = l11.part("Rung%d" % (i + 1), "tree_rung", (560, y - 12, 160, 24))
        rungs.append(l11.trigger("Rung%dTrigger" % (i + 1), "line", (565, y, 150, 0),
                                 show=[rung], similar=["line"]))
    l11.counter("AllRungs", rungs, 3)
    l11.changer("ClimbDown", ["AllRungs"], show=[down], hide=[up], delay=0.6)
    out.append(l11)

    l12 = Level(12, "beach")
    mark = l12.part("Mark", "beach_x", (410, 640, 200, 200))
    chest = l12.part("Chest", "beach_chest", (360, 600, 300, 220))
    lid = l12.part("Lid", "beach_lid", (390, 600, 240, 100))
    gold = l12.part("Gold", "beach_gold", (360, 520, 300, 200))
    l12.trigger("MarkTrigger", "cross", (430, 660, 160, 160), show=[mark])
    lid_trigger = l12.trigger("LidTrigger", "rainbow", (400, 600, 220, 95), show=[chest, lid, gold],
                              hide=[mark], active=False)
    l12.changer("Dig", ["MarkTrigger"], show=[chest, "LidTrigger"], hide=[mark], delay=0.8)
    assert lid_trigger
    out.append(l12)

    l13 = Level(13, "lake")
    mountains = l13.part("Mountains", "lake_mountains", (100, 250, 800, 320))
    bird = l13.part("Bird", "lake_bird", (620, 180, 120, 50))
    l13.trigger("MountainsTrigger", "mountains", (100, 270, 800, 300), show=[mountains])
    l13.changer("Eagle", ["MountainsTrigger"], show=[bird], delay=0.5)
    out.append(l13)

    l14 = Level(14, "card")
    heart = l14.part("Heart", "card_heart", (485, 430, 240, 220))
    plain = l14.part("Plain", "card_plain", (200, 582, 60, 20), active=True)
    smile = l14.part("Smile", "card_smile", (200, 580, 60, 26))
    hearts = l14.part("Hearts", "card_hearts", (80, 300, 300, 200))
    l14.trigger("HeartTrigger", "heart", (495, 440, 220, 200), show=[heart], similar=["circle"])
    l14.changer("Grandma", ["HeartTrigger"], show=[smile, hearts], hide=[plain], delay=0.5)
    out.append(l14)

    l15 = Level(15, "night")
    shut = l15.part("EyesShut", "night_eyes_shut", (260, 360, 80, 20), active=True)
    eyes = l15.part("EyesOpen", "night_eyes_open", (255, 348, 90, 44))
    moon = l15.part("Moon", "night_moon", (620, 80, 260, 300))
    stars = l15.part("Stars", "night_stars", (0, 0, 1000, 400))
    window = l15.part("Window", "night_window", (700, 620, 50, 60))
    l15.trigger("MoonTrigger", "moon", (640, 100, 220, 260), show=[moon])
    l15.changer("Owl", ["MoonTrigger"], show=[eyes, stars], hide=[shut], delay=0.4)
    l15.changer("Lamp", ["Owl"], show=[window], delay=0.6)
    out.append(l15)
    return out
