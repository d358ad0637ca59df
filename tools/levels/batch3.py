"""Levels 16 to 20: a choice of answers, chains of two and three drawings, new shapes."""
from level_kit import Level, write_svg

SKY = '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="%s"/>'
PUPPY = """
  <g transform="translate(%d %d)"><ellipse cx="0" cy="40" rx="70" ry="42" fill="#d9a066"/>
  <circle cx="60" cy="-10" r="44" fill="#d9a066"/><ellipse cx="30" cy="-20" rx="18" ry="34" fill="#8a5a2b"/>
  <circle cx="72" cy="-18" r="7" fill="#333"/><circle cx="100" cy="-2" r="9" fill="#333"/>
  <path d="M-40 78 v30 M40 78 v30" stroke="#d9a066" stroke-width="18" stroke-linecap="round"/>
  <path d="M-68 30 q-30 -30 -20 -60" stroke="#d9a066" stroke-width="14" fill="none" stroke-linecap="round"/></g>
"""


def art():
    # 16: the doghouse has no door.
    write_svg("doghouse", 1000, 1000, SKY % "#e6f4ff" + """
  <rect x="0" y="760" width="1000" height="240" fill="#8fd16a"/>
  <circle cx="840" cy="170" r="70" fill="#ffd84d"/>
  <rect x="300" y="420" width="400" height="340" fill="#e0884f" stroke="#a34f22" stroke-width="10"/>
  <path d="M270 430 L500 250 L730 430 Z" fill="#c0392b" stroke="#8f2f2a" stroke-width="10" stroke-linejoin="round"/>
  <rect x="440" y="330" width="120" height="40" rx="8" fill="#fff3d6"/>
  <path d="M460 350 h80" stroke="#a34f22" stroke-width="8"/>
  <ellipse cx="860" cy="780" rx="50" ry="18" fill="#9aa3ad"/><rect x="820" y="740" width="80" height="40" rx="10" fill="#4a6fd1"/>
""" + PUPPY % (160, 700))
    write_svg("doghouse_arch", 200, 220, '<path d="M0 220 V100 A100 100 0 0 1 200 100 V220 Z" fill="#4a2c17"/>')
    write_svg("doghouse_square", 200, 220, '<rect x="0" y="20" width="200" height="200" fill="#4a2c17"/>')
    write_svg("doghouse_heart", 90, 80, '<path d="M45 75 L8 38 A20 20 0 0 1 45 14 A20 20 0 0 1 82 38 Z" fill="#ff5f7e"/>')

    # 17: the kite, then its tail.
    write_svg("hill", 1000, 1000, SKY % "#c8ecff" + """
  <path d="M0 760 q300 -140 620 -40 q220 60 380 10 v270 h-1000z" fill="#7cc45c"/>
  <path d="M560 180 q40 -50 90 -10 q40 -40 80 5 q50 0 40 45 h-220 q-30 -30 10 -40z" fill="#ffffff"/>
  <g transform="translate(260 640)"><circle r="40" fill="#f2c9a0"/><path d="M-40 -6 q40 -70 80 0" fill="#3b3b58"/>
  <circle cx="-12" cy="0" r="5" fill="#333"/><circle cx="12" cy="0" r="5" fill="#333"/>
  <rect x="-36" y="40" width="72" height="90" rx="14" fill="#3f9a3a"/>
  <path d="M30 60 L90 -30" stroke="#f2c9a0" stroke-width="16" stroke-linecap="round"/>
  <path d="M-20 130 v50 M20 130 v50" stroke="#2f4f7f" stroke-width="18" stroke-linecap="round"/></g>
  <path d="M350 610 Q480 420 560 330" stroke="#777777" stroke-width="4" fill="none"/>
""")
    write_svg("hill_kite", 220, 280, """
  <path d="M110 0 L220 120 L110 280 L0 120 Z" fill="#e8453c" stroke="#a3231c" stroke-width="8" stroke-linejoin="round"/>
  <path d="M110 0 V280 M0 120 H220" stroke="#ffd84d" stroke-width="6"/>
""")
    write_svg("hill_tail", 140, 300, """
  <path d="M70 0 q60 40 0 80 q-60 40 0 80 q60 40 0 80 q-40 30 0 60" stroke="#777777" stroke-width="5" fill="none"/>
  <g fill="#ffd84d"><path d="M70 80 l-20 -12 v24z M70 80 l20 -12 v24z"/><path d="M70 160 l-20 -12 v24z M70 160 l20 -12 v24z"/><path d="M70 240 l-20 -12 v24z M70 240 l20 -12 v24z"/></g>
""")
    write_svg("hill_wind", 300, 120, '<path d="M10 30 h180 q40 0 30 -25 M40 70 h220 q40 0 30 25 M10 105 h120" stroke="#ffffff" stroke-width="10" fill="none" stroke-linecap="round"/>')
    write_svg("hill_smile", 40, 16, '<path d="M4 4 q16 14 32 0" stroke="#8a4a2b" stroke-width="5" fill="none" stroke-linecap="round"/>')

    # 18: a snowman to finish: head, hat and smile.
    write_svg("snow", 1000, 1000, SKY % "#dfeaf7" + """
  <g fill="#ffffff"><circle cx="120" cy="120" r="8"/><circle cx="260" cy="220" r="6"/><circle cx="820" cy="140" r="8"/><circle cx="700" cy="300" r="6"/><circle cx="900" cy="420" r="7"/><circle cx="80" cy="460" r="6"/></g>
  <path d="M0 800 q500 -80 1000 0 v200 h-1000z" fill="#ffffff"/>
  <circle cx="500" cy="700" r="160" fill="#ffffff" stroke="#b7c7dc" stroke-width="8"/>
  <g fill="#3b3b58"><circle cx="500" cy="620" r="12"/><circle cx="500" cy="680" r="12"/><circle cx="500" cy="740" r="12"/></g>
  <path d="M360 640 l-120 -90 M640 640 l120 -90 M250 560 l-20 -40 M750 560 l20 -40" stroke="#8a5a2b" stroke-width="12" stroke-linecap="round"/>
  <path d="M400 560 q100 40 200 0 l10 40 q-110 40 -220 0z" fill="#e8453c"/>
  <path d="M840 780 l-40 -140 l-40 140z M830 720 l-30 -100 l-30 100z" fill="#2e7d32"/>
""")
    write_svg("snow_head", 240, 240, """
  <circle cx="120" cy="120" r="112" fill="#ffffff" stroke="#b7c7dc" stroke-width="8"/>
  <circle cx="85" cy="100" r="12" fill="#3b3b58"/><circle cx="155" cy="100" r="12" fill="#3b3b58"/>
  <path d="M120 120 l60 14 l-60 10z" fill="#f2a83b"/>
""")
    write_svg("snow_hat", 200, 160, '<rect x="30" y="0" width="140" height="130" fill="#3b3b58"/><rect x="0" y="120" width="200" height="30" rx="8" fill="#3b3b58"/><rect x="30" y="90" width="140" height="20" fill="#e8453c"/>')
    write_svg("snow_smile", 120, 50, '<g fill="#3b3b58"><circle cx="10" cy="10" r="8"/><circle cx="35" cy="30" r="8"/><circle cx="60" cy="38" r="8"/><circle cx="85" cy="30" r="8"/><circle cx="110" cy="10" r="8"/></g>')
    write_svg("snow_bird", 120, 90, """
  <ellipse cx="60" cy="55" rx="44" ry="30" fill="#e8453c"/><circle cx="90" cy="35" r="20" fill="#e8453c"/>
  <path d="M108 35 l14 4 l-14 6z" fill="#f2a83b"/><circle cx="94" cy="30" r="4" fill="#333"/>
  <path d="M20 50 l-18 -10 l6 20z" fill="#b8322b"/>
""")

    # 19: the crane has no hook for the crate.
    write_svg("crane", 1000, 1000, SKY % "#fff3d6" + """
  <rect x="0" y="840" width="1000" height="160" fill="#b59b7c"/>
  <path d="M160 840 V140 M220 840 V140" stroke="#f2a83b" stroke-width="18"/>
  <path d="M160 200 l60 60 M220 260 l-60 60 M160 320 l60 60 M220 380 l-60 60 M160 440 l60 60 M220 500 l-60 60 M160 560 l60 60 M220 620 l-60 60 M160 680 l60 60 M220 740 l-60 60" stroke="#f2a83b" stroke-width="8"/>
  <path d="M120 140 H860 M120 190 H860" stroke="#f2a83b" stroke-width="16"/>
  <path d="M220 140 l60 50 l60 -50 l60 50 l60 -50 l60 50 l60 -50 l60 50 l60 -50 l60 50 l60 -50" stroke="#f2a83b" stroke-width="8" fill="none"/>
  <rect x="100" y="90" width="140" height="110" fill="#4a6fd1"/><rect x="120" y="110" width="60" height="40" fill="#bfe6ff"/>
  <rect x="640" y="180" width="60" height="30" fill="#555555"/>
  <path d="M670 210 V420" stroke="#444444" stroke-width="6"/>
  <g transform="translate(850 760)"><circle r="34" fill="#f2c9a0"/><path d="M-38 -8 q38 -52 76 0z" fill="#ffd84d"/>
  <rect x="-36" y="34" width="72" height="80" rx="10" fill="#f2a83b"/></g>
""")
    write_svg("crane_hook", 120, 200, '<path d="M60 0 V120 A40 40 0 1 1 20 160" stroke="#444444" stroke-width="14" fill="none" stroke-linecap="round"/>')
    write_svg("crane_crate", 220, 180, """
  <rect x="0" y="0" width="220" height="180" fill="#c48a4a" stroke="#6b4423" stroke-width="10"/>
  <path d="M0 0 L220 180 M220 0 L0 180" stroke="#6b4423" stroke-width="10"/>
""")
    write_svg("crane_ropes", 220, 120, '<path d="M110 0 L10 120 M110 0 L210 120" stroke="#444444" stroke-width="6"/>')

    # 20: the bone is up on the shelf; the puppy needs stairs.
    write_svg("shelf", 1000, 1000, SKY % "#fbeee0" + """
  <rect x="0" y="840" width="1000" height="160" fill="#c9a97c"/>
  <rect x="660" y="370" width="340" height="30" fill="#8a5a2b"/>
  <path d="M700 400 l40 40 M960 400 l-40 40" stroke="#8a5a2b" stroke-width="14"/>
  <rect x="120" y="200" width="240" height="200" fill="#9fd8ff" stroke="#ffffff" stroke-width="16"/>
  <path d="M240 200 v200 M120 300 h240" stroke="#ffffff" stroke-width="10"/>
""")
    write_svg("shelf_bone", 160, 60, '<path d="M30 20 h100 a18 18 0 1 1 10 20 a18 18 0 1 1 -10 20 h-100 a18 18 0 1 1 -10 -20 a18 18 0 1 1 10 -20z" fill="#ffffff" stroke="#c9b38a" stroke-width="6"/>')
    write_svg("shelf_stairs", 420, 460, """
  <path d="M0 460 V320 H140 V170 H280 V20 H420 V460 Z" fill="#d9a066" stroke="#8a5a2b" stroke-width="10" stroke-linejoin="round"/>
""")
    write_svg("shelf_puppy", 240, 200, PUPPY.replace("%d %d", "100 80"))


def levels():
    art()
    out = []

    l16 = Level(16, "doghouse", complete="Any")
    arch = l16.part("ArchDoor", "doghouse_arch", (400, 540, 200, 220))
    square = l16.part("SquareDoor", "doghouse_square", (400, 540, 200, 220))
    heart = l16.part("Heart", "doghouse_heart", (220, 560, 90, 80))
    l16.trigger("ArchTrigger", "rainbow", (400, 540, 200, 100), show=[arch, heart])
    l16.trigger("SquareTrigger", "square", (400, 560, 200, 200), show=[square, heart],
                similar=["square"])
    out.append(l16)

    l17 = Level(17, "hill")
    kite = l17.part("Kite", "hill_kite", (450, 100, 220, 280))
    tail = l17.part("Tail", "hill_tail", (490, 370, 140, 300))
    wind = l17.part("Wind", "hill_wind", (680, 420, 300, 120))
    smile = l17.part("Smile", "hill_smile", (240, 650, 40, 16))
    l17.trigger("KiteTrigger", "diamond", (460, 110, 200, 260), show=[kite],
                similar=["square"])
    l17.trigger("TailTrigger", "upwave", (500, 380, 120, 280), show=[tail], active=False,
                similar=["wave", "zigzag"])
    l17.changer("Fly", ["KiteTrigger"], show=["TailTrigger"], delay=0.4)
    l17.changer("Happy", ["TailTrigger"], show=[wind, smile], delay=0.4)
    out.append(l17)

    l18 = Level(18, "snow")
    head = l18.part("Head", "snow_head", (380, 300, 240, 240))
    hat = l18.part("Hat", "snow_hat", (400, 170, 200, 160))
    smile = l18.part("Smile", "snow_smile", (440, 440, 120, 50))
    bird = l18.part("Bird", "snow_bird", (700, 480, 120, 90))
    l18.trigger("HeadTrigger", "circle", (390, 310, 220, 220), show=[head], similar=["circle"])
    l18.trigger("HatTrigger", "square", (430, 170, 140, 140), show=[hat], active=False,
                similar=["square"])
    l18.trigger("SmileTrigger", "smile", (440, 440, 120, 50), show=[smile], active=False)
    l18.changer("ShowHat", ["HeadTrigger"], show=["HatTrigger"], delay=0.3)
    l18.changer("ShowSmile", ["HatTrigger"], show=["SmileTrigger"], delay=0.3)
    l18.changer("Robin", ["SmileTrigger"], show=[bird], delay=0.4)
    out.append(l18)

    l19 = Level(19, "crane")
    hook = l19.part("Hook", "crane_hook", (610, 420, 120, 200))
    ground = l19.part("CrateDown", "crane_crate", (560, 660, 220, 180), active=True)
    raised = l19.part("HookUp", "crane_hook", (610, 280, 120, 200))
    ropes = l19.part("Ropes", "crane_ropes", (560, 470, 220, 70))
    up = l19.part("CrateUp", "crane_crate", (560, 540, 220, 180))
    l19.trigger("HookTrigger", "hook", (610, 420, 120, 200), show=[hook])
    l19.changer("Lift", ["HookTrigger"], show=[raised, ropes, up], hide=[hook, ground],
                delay=0.5)
    out.append(l19)

    l20 = Level(20, "shelf")
    bone = l20.part("Bone", "shelf_bone", (760, 310, 160, 60), active=True)
    stairs = l20.part("Stairs", "shelf_stairs", (300, 380, 420, 460))
    down = l20.part("PuppyDown", "shelf_puppy", (60, 660, 240, 200), active=True)
    up = l20.part("PuppyUp", "shelf_puppy", (700, 170, 240, 200))
    l20.trigger("StairsTrigger", "steps", (300, 400, 420, 420), show=[stairs])
    l20.changer("Climb", ["StairsTrigger"], show=[up], hide=[bone, down], delay=0.6)
    out.append(l20)
    return out
