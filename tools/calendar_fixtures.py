#!/usr/bin/python3
"""Reference values for the Hebrew calendar engine, from two independent implementations.

Writes tests/fixtures/calendar/:
  days.csv      every civil day 1990-01-01 .. 2060-12-31: Hebrew date, and the festival, fast,
                Rosh Chodesh, Chanukah and Purim days in diaspora and Israel modes
  molad.csv     the molad (as announced) of every month of the Hebrew years touching that range
  shabbatot.csv every Saturday of the range: weekly portion (diaspora, Israel), special Shabbat,
                Pirkei Avot chapters (diaspora, Israel)

Sources: Debian's python3-pyluach and hebcal (the C program), installed here with apt-get when
missing. Each value is taken from both and the script stops when they disagree, except where a
disagreement is known and resolved (each is explained where it is handled):
  - pyluach 1.4.1 names the 7th of every month "Shavuos" abroad: hebcal is followed (7 Sivan only);
  - hebcal 4.31 moves Shushan Purim to Sunday when 15 Adar is Shabbat: pyluach is followed (15 Adar);
  - hebcal 4.31 labels the hour after noon "12 AM" in its molad lines: read as 12.
Special Shabbatot come from hebcal alone (pyluach 1.4.1 has none), the molad of every month from
pyluach (hebcal checks it on every Shabbat that blesses a month). Pirkei Avot chapters are given by
neither package, so they come from a second, separate implementation of the board's counting rule
written here in Python on top of pyluach's dates.

Run as root from anywhere: tools/calendar_fixtures.py
"""

import csv
import datetime
import os
import re
import shutil
import subprocess
import sys

FIRST_DAY = datetime.date(1990, 1, 1)
LAST_DAY = datetime.date(2060, 12, 31)
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "calendar")


def fail(message):
    sys.exit("calendar_fixtures: " + message)


def ensure_packages():
    missing = []
    if shutil.which("hebcal") is None:
        missing.append("hebcal")
    if not os.path.isdir("/usr/lib/python3/dist-packages/pyluach"):
        missing.append("python3-pyluach")
    if missing:
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "update"], check=True, env=env)
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", *missing], check=True, env=env)
    try:
        import pyluach  # noqa: F401
        return
    except ImportError:
        pass
    # Debian's pyluach lives in the system Python's dist-packages: run again under that Python.
    if os.path.realpath(sys.executable) == os.path.realpath("/usr/bin/python3"):
        fail("python3-pyluach is installed but cannot be imported")
    os.execv("/usr/bin/python3", ["/usr/bin/python3", os.path.abspath(__file__), *sys.argv[1:]])


ensure_packages()

from pyluach import dates, hebrewcal, parshios  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Tokens written into the files (read back by tests/data/calendar_fixtures.cpp).

# pyluach numbers months from Nissan (1) to Adar II (13); Adar of a common year is 12.
def month_token(year, month):
    leap = hebrewcal.Year(year).leap
    names = {1: "Nissan", 2: "Iyar", 3: "Sivan", 4: "Tammuz", 5: "Av", 6: "Elul", 7: "Tishrei",
             8: "Cheshvan", 9: "Kislev", 10: "Teves", 11: "Shvat"}
    if month in names:
        return names[month]
    if month == 12:
        return "AdarI" if leap else "Adar"
    return "AdarII"


HEBCAL_MONTHS = {"Tishrei": "Tishrei", "Cheshvan": "Cheshvan", "Kislev": "Kislev", "Tevet": "Teves",
                 "Sh'vat": "Shvat", "Adar": "Adar", "Adar I": "AdarI", "Adar II": "AdarII",
                 "Nisan": "Nissan", "Iyyar": "Iyar", "Sivan": "Sivan", "Tamuz": "Tammuz", "Av": "Av",
                 "Elul": "Elul"}

# Portion names as the board writes them, in pyluach's numbering (0 = Bereshit .. 52 = Haazinu).
PORTIONS = [
    "בראשית", "נח", "לך לך", "וירא", "חיי שרה", "תולדות", "ויצא", "וישלח", "וישב", "מקץ", "ויגש",
    "ויחי", "שמות", "וארא", "בא", "בשלח", "יתרו", "משפטים", "תרומה", "תצוה", "כי תשא", "ויקהל",
    "פקודי", "ויקרא", "צו", "שמיני", "תזריע", "מצורע", "אחרי מות", "קדושים", "אמור", "בהר",
    "בחוקתי", "במדבר", "נשא", "בהעלותך", "שלח", "קרח", "חקת", "בלק", "פינחס", "מטות", "מסעי",
    "דברים", "ואתחנן", "עקב", "ראה", "שופטים", "כי תצא", "כי תבוא", "נצבים", "וילך", "האזינו",
]

# hebcal's transliterations, in the same numbering.
HEBCAL_PORTIONS = [
    "Bereshit", "Noach", "Lech-Lecha", "Vayera", "Chayei Sara", "Toldot", "Vayetzei", "Vayishlach",
    "Vayeshev", "Miketz", "Vayigash", "Vayechi", "Shemot", "Vaera", "Bo", "Beshalach", "Yitro",
    "Mishpatim", "Terumah", "Tetzaveh", "Ki Tisa", "Vayakhel", "Pekudei", "Vayikra", "Tzav",
    "Shmini", "Tazria", "Metzora", "Achrei Mot", "Kedoshim", "Emor", "Behar", "Bechukotai",
    "Bamidbar", "Nasso", "Beha'alotcha", "Sh'lach", "Korach", "Chukat", "Balak", "Pinchas",
    "Matot", "Masei", "Devarim", "Vaetchanan", "Eikev", "Re'eh", "Shoftim", "Ki Teitzei",
    "Ki Tavo", "Nitzavim", "Vayeilech", "Ha'Azinu",
]

SPECIAL_SHABBATOT = {"Shabbat Shekalim": "שקלים", "Shabbat Zachor": "זכור", "Shabbat Parah": "פרה",
                     "Shabbat HaChodesh": "החודש"}

# Day kinds (the engine's names) for hebcal's event titles.
HEBCAL_EVENTS = [
    (r"Rosh Hashana \d+", "rosh_hashana_1"),
    (r"Rosh Hashana II", "rosh_hashana_2"),
    (r"Yom Kippur", "yom_kippur"),
    (r"Sukkot I", "sukkos_1"),
    (r"Sukkot II", "sukkos_2"),
    (r"Sukkot [IV]+ \(CH''M\)", "chol_hamoed_sukkos"),
    (r"Sukkot VII \(Hoshana Raba\)", "chol_hamoed_sukkos"),
    (r"Shmini Atzeret", "shemini_atzeres"),
    (r"Simchat Torah", "simchas_torah"),
    (r"Pesach I", "pesach_1"),
    (r"Pesach II", "pesach_2"),
    (r"Pesach [IV]+ \(CH''M\)", "chol_hamoed_pesach"),
    (r"Pesach VII", "pesach_7"),
    (r"Pesach VIII", "pesach_8"),
    (r"Shavuot I", "shavuos_1"),
    (r"Shavuot II", "shavuos_2"),
    (r"Tzom Gedaliah", "fast_of_gedaliah"),
    (r"Asara B'Tevet", "tenth_of_teves"),
    (r"Ta'anit Esther", "fast_of_esther"),
    (r"Purim", "purim"),
    (r"Shushan Purim", "shushan_purim"),
    (r"Tzom Tammuz", "seventeenth_of_tammuz"),
    (r"Tish'a B'Av( \(observed\))?", "ninth_of_av"),
    (r"Rosh Chodesh .*", "rosh_chodesh"),
    # hebcal dates each candle by the evening it is lit: "2 Candles" is the first day of Chanukah.
    (r"Chanukah: [2-8] Candles", "chanukah"),
    (r"Chanukah: 8th Day", "chanukah"),
]
HEBCAL_EVENTS = [(re.compile(pattern + "$"), kind) for pattern, kind in HEBCAL_EVENTS]

KIND_ORDER = [kind for _, kind in HEBCAL_EVENTS]


def sort_kinds(kinds):
    return sorted(set(kinds), key=KIND_ORDER.index)


def resolve_days(hd, ours, theirs):
    """The kinds to record where pyluach (ours) and hebcal (theirs) differ, or None to stop.

    Shushan Purim on Shabbat: when 15 Adar falls on a Saturday, hebcal 4.31 lists Shushan Purim on
    the Sunday after it (the day Jerusalem holds its feast in such a year), pyluach on 15 Adar. The
    engine follows pyluach: the day is the 15th of Adar, its Torah reading is read on that
    Shabbat, and the board names it with its date ("שושן פורים - ט״ו אדר"), which a Sunday entry
    would write as the 16th.
    """
    adar = 13 if hebrewcal.Year(hd.year).leap else 12
    if hd.month == adar and hd.day in (15, 16):
        shushan = dates.HebrewDate(hd.year, adar, 15)
        if shushan.weekday() == 7 and set(ours) ^ set(theirs) == {"shushan_purim"}:
            return ours
    return None


# ---------------------------------------------------------------------------------------------
# hebcal

def run_hebcal(args, year):
    out = subprocess.run(["hebcal", *args, "-g", str(year)], check=True, capture_output=True,
                         text=True, env=dict(os.environ, LANG="C.UTF-8")).stdout
    for line in out.splitlines():
        day, _, title = line.partition(" ")
        yield datetime.date.fromisoformat(day), title


def hebcal_calendar(israel):
    """Per civil date: (Hebrew date tuple or None, list of kinds, portion text, special names, molad)."""
    days = {}
    flags = ["-d", "-s", "-M"] + (["-i"] if israel else [])
    date_re = re.compile(r"(\d+)(?:st|nd|rd|th) of (.+), (\d+)$")
    molad_re = re.compile(r"Molad (.+): (\w+), (\d+) minutes? and (\d+) chalakim after (\d+) (AM|PM)$")
    for year in range(FIRST_DAY.year, LAST_DAY.year + 1):
        for day, title in run_hebcal(flags, year):
            entry = days.setdefault(day, {"date": None, "kinds": [], "portion": None, "special": [],
                                          "molad": None})
            m = date_re.match(title)
            if m:
                entry["date"] = (int(m.group(3)), HEBCAL_MONTHS[m.group(2)], int(m.group(1)))
                continue
            if title.startswith("Parashat "):
                entry["portion"] = title[len("Parashat "):]
                continue
            if title in SPECIAL_SHABBATOT:
                entry["special"].append(SPECIAL_SHABBATOT[title])
                continue
            m = molad_re.match(title)
            if m:
                # hebcal 4.31 writes the hours after midnight as "0 AM" and the hour after noon
                # as "12 AM", so the hour is read as written and PM adds 12.
                hour = int(m.group(5)) + (12 if m.group(6) == "PM" else 0)
                entry["molad"] = (HEBCAL_MONTHS[m.group(1)], m.group(2), hour, int(m.group(3)),
                                  int(m.group(4)))
                continue
            for pattern, kind in HEBCAL_EVENTS:
                if pattern.match(title):
                    entry["kinds"].append(kind)
                    break
    return days


def hebcal_portion_numbers(text):
    parts = text.split("-")
    # "Lech-Lecha" is one portion with a hyphen in its name.
    if text == "Lech-Lecha":
        parts = [text]
    return [HEBCAL_PORTIONS.index(p) for p in parts]


# ---------------------------------------------------------------------------------------------
# pyluach

def pyluach_kinds(hd, israel):
    """The engine's day kinds for one pyluach HebrewDate."""
    kinds = []
    name = hebrewcal.festival(hd, israel=israel)
    holy = hebrewcal.festival(hd, israel=israel, include_working_days=False)
    m, d = hd.month, hd.day
    if name == "Rosh Hashana":
        kinds.append("rosh_hashana_1" if d == 1 else "rosh_hashana_2")
    elif name == "Yom Kippur":
        kinds.append("yom_kippur")
    elif name == "Succos":
        if holy:
            kinds.append("sukkos_1" if d == 15 else "sukkos_2")
        else:
            kinds.append("chol_hamoed_sukkos")
    elif name == "Shmini Atzeres":
        kinds.append("shemini_atzeres")
    elif name == "Simchas Torah":
        kinds.append("simchas_torah")
    elif name == "Pesach":
        if not holy:
            kinds.append("chol_hamoed_pesach")
        else:
            kinds.append({15: "pesach_1", 16: "pesach_2", 21: "pesach_7", 22: "pesach_8"}[d])
    elif name == "Shavuos" and m == 3:
        # pyluach 1.4.1 calls the 7th of every month "Shavuos" in diaspora mode (an operator
        # precedence slip in its festival test); hebcal, and the calendar itself, have the
        # second day of Shavuos on 7 Sivan only, which is what the engine follows.
        kinds.append("shavuos_1" if d == 6 else "shavuos_2")
    elif name == "Chanuka":
        kinds.append("chanukah")
    elif name == "Purim":
        kinds.append("purim")
    elif name == "Shushan Purim":
        kinds.append("shushan_purim")
    fast = hebrewcal.fast_day(hd)
    if fast:
        kinds.append({"Tzom Gedalia": "fast_of_gedaliah", "10 of Teves": "tenth_of_teves",
                      "Taanis Esther": "fast_of_esther", "17 of Tamuz": "seventeenth_of_tammuz",
                      "9 of Av": "ninth_of_av"}[fast])
    # pyluach has no Rosh Chodesh list: the 30th of a month and the 1st of every month but Tishrei.
    if d == 30 or (d == 1 and m != 7):
        kinds.append("rosh_chodesh")
    return sort_kinds(kinds)


# ---------------------------------------------------------------------------------------------
# Pirkei Avot: the board's own counting, written a second time over pyluach's dates.

def avot_chapters(shabbat, israel):
    """Chapters read on this Saturday (a list of 1..6), or [] when none."""
    p = shabbat.to_heb()
    if p.month not in (1, 2, 3, 4, 5, 6):  # Nissan .. Elul
        return []
    start_day = 22 if israel else 23
    a = None
    for back in range(0, 191):
        c = shabbat - back
        h = c.to_heb()
        if h.year == p.year and h.month == 1 and h.day == start_day:
            a = c
            break
    if a is None:
        return []
    r_end = None
    for fwd in range(1, 191):
        c = a + fwd
        h = c.to_heb()
        if h.month == 7 and h.day == 1:
            r_end = c
            break
    if r_end is None:
        return []
    # pyluach weekday(): Sunday 1 .. Saturday 7.
    first = a
    while first.weekday() != 7:
        first = first + 1
    season = []
    s = first
    while s < r_end:
        h = s.to_heb()
        skip = h.month == 3 and (h.day == 6 or (not israel and h.day == 7))
        if not skip:
            season.append(s)
        s = s + 7
    if shabbat not in season:
        return []
    k = season.index(shabbat)
    n = len(season)
    r = n % 6
    if r > 0 and k >= n - r:
        b, e = 6 // r, 6 % r
        sizes = [b] * (r - e) + [b + 1] * e
        j = k - (n - r)
        begin = 1 + sum(sizes[:j])
        return list(range(begin, begin + sizes[j]))
    return [k % 6 + 1]


# ---------------------------------------------------------------------------------------------

def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    diaspora = hebcal_calendar(israel=False)
    israel = hebcal_calendar(israel=True)
    disagreements = []

    day_rows = []
    shabbat_rows = []
    day = FIRST_DAY
    while day <= LAST_DAY:
        g = dates.GregorianDate(day.year, day.month, day.day)
        hd = g.to_heb()
        heb = (hd.year, month_token(hd.year, hd.month), hd.day)
        for mode, cal in (("diaspora", diaspora), ("israel", israel)):
            if cal[day]["date"] != heb:
                disagreements.append(f"{day} {mode} Hebrew date: pyluach {heb}, hebcal {cal[day]['date']}")
        kinds = {}
        for mode, cal, is_israel in (("diaspora", diaspora, False), ("israel", israel, True)):
            ours = pyluach_kinds(hd, is_israel)
            theirs = sort_kinds(cal[day]["kinds"])
            if ours != theirs:
                chosen = resolve_days(hd, ours, theirs)
                if chosen is not None:
                    ours = chosen
                else:
                    disagreements.append(f"{day} {mode} days: pyluach {ours}, hebcal {theirs}")
            kinds[mode] = ours
        day_rows.append([day.isoformat(), heb[0], heb[1], heb[2], "+".join(kinds["diaspora"]),
                         "+".join(kinds["israel"])])

        if day.weekday() == 5:  # Saturday
            row = [day.isoformat()]
            for mode, cal, is_israel in (("diaspora", diaspora, False), ("israel", israel, True)):
                numbers = parshios.getparsha(g, is_israel)
                text = cal[day]["portion"]
                theirs = hebcal_portion_numbers(text) if text else None
                if numbers != theirs:
                    disagreements.append(f"{day} {mode} portion: pyluach {numbers}, hebcal {text}")
                row.append(" ".join(PORTIONS[n] for n in numbers) if numbers else "")
            specials = {tuple(diaspora[day]["special"]), tuple(israel[day]["special"])}
            if len(specials) != 1:
                disagreements.append(f"{day} special Shabbat differs by mode in hebcal: {specials}")
            row.append(" ".join(diaspora[day]["special"]))
            row.append(" ".join(str(c) for c in avot_chapters(g, israel=False)))
            row.append(" ".join(str(c) for c in avot_chapters(g, israel=True)))
            shabbat_rows.append(row)
        day += datetime.timedelta(days=1)

    # Molad of every month of every Hebrew year that touches the range, from pyluach; hebcal gives
    # the molad only on the Shabbat that blesses the month, and is checked wherever it does.
    weekdays = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
    molad_rows = []
    pyluach_molad = {}
    first_year = dates.GregorianDate(FIRST_DAY.year, FIRST_DAY.month, FIRST_DAY.day).to_heb().year
    last_year = dates.GregorianDate(LAST_DAY.year, LAST_DAY.month, LAST_DAY.day).to_heb().year
    for year in range(first_year, last_year + 1):
        for month in hebrewcal.Year(year).itermonths():
            a = month.molad_announcement()
            token = month_token(year, month.month)
            value = (weekdays[a["weekday"] - 1], a["hour"], a["minutes"], a["parts"])
            pyluach_molad[(year, token)] = value
            molad_rows.append([year, token, *value])
    for cal in (diaspora, israel):
        for day, entry in cal.items():
            if entry["molad"] is None:
                continue
            token, weekday, hour, minute, parts = entry["molad"]
            # The blessed month starts within the week after this Shabbat: its year is the year
            # of the date seven days later.
            g = dates.GregorianDate(day.year, day.month, day.day) + 7
            year = g.to_heb().year
            if pyluach_molad.get((year, token)) != (weekday, hour, minute, parts):
                disagreements.append(f"{day} molad {token} {year}: pyluach {pyluach_molad.get((year, token))}, "
                                     f"hebcal {(weekday, hour, minute, parts)}")

    if disagreements:
        print("\n".join(disagreements[:200]), file=sys.stderr)
        fail(f"{len(disagreements)} disagreements between pyluach and hebcal")

    header = "# Generated by tools/calendar_fixtures.py from python3-pyluach and hebcal; do not edit.\n"
    with open(os.path.join(OUT_DIR, "days.csv"), "w", newline="", encoding="utf-8") as f:
        f.write(header + "# civil date,Hebrew year,month,day,diaspora days,Israel days\n")
        csv.writer(f, lineterminator="\n").writerows(day_rows)
    with open(os.path.join(OUT_DIR, "shabbatot.csv"), "w", newline="", encoding="utf-8") as f:
        f.write(header + "# Saturday,diaspora portion,Israel portion,special Shabbat,"
                "Pirkei Avot chapters diaspora,Pirkei Avot chapters Israel\n")
        csv.writer(f, lineterminator="\n").writerows(shabbat_rows)
    with open(os.path.join(OUT_DIR, "molad.csv"), "w", newline="", encoding="utf-8") as f:
        f.write(header + "# Hebrew year,month,weekday,hour,minute,chalakim\n")
        csv.writer(f, lineterminator="\n").writerows(molad_rows)
    print(f"{len(day_rows)} days, {len(shabbat_rows)} Saturdays, {len(molad_rows)} months")


if __name__ == "__main__":
    main()
