#!/usr/bin/env python3
"""Reference sun times and zmanim for the board's tests, written independently of the C++ code.

Two computations per day:
  * the board's own rule: the published sunrise equation (mean anomaly, equation of centre,
    ecliptic longitude, transit, declination) at 50' below the horizon plus the dip of the
    observer's elevation, instants truncated to whole seconds; from it the ten zmanim with the
    default offsets (Alos 90, Tefillin 52, Tzeis 30 minutes) as local times of day;
  * NOAA's solar calculator (Meeus-based, with the equation of time), at the same altitude, as an
    astronomical cross-check that guards against a misreading shared by the rule's two implementations.

Both take the sun of the solar day whose mean noon (12:00 UTC less longitude/360 days, moved by whole
days) falls on the local date in the place's zone: the date's own noon wherever the clock is within
twelve hours of solar time, the day before or after where it is further (Kiritimati, Samoa).

Writes tests/fixtures/zmanim/<place>.csv for every day of 2025 and 2026 and tests/fixtures/zmanim/edges.csv,
and checks on the way that the sunrise and sunset of every day with sun times fall on that local date.
Uses only the Python standard library and the system's tz database (zoneinfo). Run from anywhere:
    python3 tools/zmanim_reference.py
"""

import csv
import datetime as dt
import math
import os
from zoneinfo import ZoneInfo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "fixtures", "zmanim")

UNIX_EPOCH_JD = 2440587.5
J2000 = 2451545.0

PLACES = [
    # file, name, latitude, longitude, elevation (m), zone
    ("new_york", "New York", 40.7128, -74.006, 10.0, "America/New_York"),
    ("los_angeles", "Los Angeles", 34.0522, -118.2437, 71.0, "America/Los_Angeles"),
    ("jerusalem", "Jerusalem", 31.7683, 35.2137, 754.0, "Asia/Jerusalem"),
    ("london", "London", 51.5074, -0.1278, 11.0, "Europe/London"),
    ("melbourne", "Melbourne", -37.8136, 144.9631, 31.0, "Australia/Melbourne"),
    ("tromso", "Tromso", 69.6492, 18.9553, 0.0, "Europe/Oslo"),
    # Clocks a day ahead of the sun: UTC+14 at 157° W, and UTC+13 west of the date line.
    ("kiritimati", "Kiritimati", 1.87, -157.47, 2.0, "Pacific/Kiritimati"),
    ("apia", "Apia", -13.8333, -171.75, 2.0, "Pacific/Apia"),
]

# Single days at the edges of the rule: sea-level and below-sea-level observers, the date line,
# the poles, and coordinates that are exactly at their limits.
EDGES = [
    ("Dead Sea", 31.5, 35.5, -430.0, "Asia/Jerusalem", dt.date(2026, 3, 27)),
    ("Everest", 27.9881, 86.925, 8848.0, "Asia/Kathmandu", dt.date(2026, 6, 21)),
    ("Date line west", -13.8333, -171.75, 2.0, "Pacific/Apia", dt.date(2026, 1, 1)),
    ("Date line east", -41.2865, 174.7762, 0.0, "Pacific/Auckland", dt.date(2026, 9, 27)),
    ("Limit longitude", 0.0, -180.0, 0.0, "UTC", dt.date(2026, 2, 3)),
    ("Limit longitude east", 0.0, 180.0, 0.0, "UTC", dt.date(2026, 2, 3)),
    ("North pole summer", 90.0, 0.0, 0.0, "UTC", dt.date(2026, 6, 21)),
    ("North pole winter", 90.0, -180.0, 0.0, "UTC", dt.date(2026, 12, 21)),
    ("Polar night", 78.2232, 15.6267, 0.0, "Arctic/Longyearbyen", dt.date(2026, 1, 10)),
    ("Midnight sun", 70.0, 25.0, 0.0, "Europe/Oslo", dt.date(2026, 6, 21)),
    ("Arctic circle", 66.5, -18.0, 0.0, "Atlantic/Reykjavik", dt.date(2026, 3, 20)),
    ("Equator", 0.0, 0.0, 0.0, "UTC", dt.date(2000, 1, 1)),
    ("Year 1900", 40.7128, -74.006, 10.0, "America/New_York", dt.date(1900, 7, 4)),
    # Zones more than twelve hours from solar time: the Chatham Islands (UTC+12:45, summer +13:45,
    # at 176.5° W) on the days their clocks change, Tonga, a clock 23 hours behind the sun, and
    # Kiritimati on the first day after it moved across the date line (1994-12-31 never happened
    # there). The two limit longitudes in UTC above are exactly twelve hours off and keep their noon.
    ("Chatham summer ends", -43.95, -176.55, 0.0, "Pacific/Chatham", dt.date(2026, 4, 5)),
    ("Chatham summer begins", -43.95, -176.55, 0.0, "Pacific/Chatham", dt.date(2026, 9, 27)),
    ("Tonga", -21.1333, -175.2, 0.0, "Pacific/Tongatapu", dt.date(2026, 7, 3)),
    ("Far behind", 0.0, 170.0, 0.0, "Etc/GMT+12", dt.date(2026, 2, 3)),
    ("Kiritimati after the move", 1.87, -157.47, 2.0, "Pacific/Kiritimati", dt.date(1995, 1, 1)),
]


def rad(deg):
    return deg * (math.pi / 180.0)


def deg(r):
    return r * (180.0 / math.pi)


def reduce360(x):
    r = math.fmod(x, 360.0)
    return r + 360.0 if r < 0.0 else r


def elevation_dip(elevation):
    dip = 2.076 * math.sqrt(abs(elevation)) / 60.0
    return -dip if elevation < 0.0 else dip


def solar_date(date, lon, zone):
    """The UTC date whose 12:00 less lon/360 days falls on `date` in the zone. Tries the date itself
    first, then its neighbours; the midnights at both ends of the local date count as the date's."""
    midnight = (date - dt.date(1970, 1, 1)).days * 86400
    for shift in (0, -1, 1, -2, 2):
        noon = midnight + shift * 86400 + 43200.0 - lon * 240.0
        offset = dt.datetime.fromtimestamp(noon, tz=zone).utcoffset().total_seconds()
        if 0.0 <= noon + offset - midnight <= 86400.0:
            return date + dt.timedelta(days=shift)
    raise ValueError("no mean noon of %s falls on it" % date)


def board_sun(date, lat, lon, elevation, zone):
    """(sunrise, sunset) in whole seconds since 1970, or the error text."""
    days = (solar_date(date, lon, zone) - dt.date(1970, 1, 1)).days
    j = (float(days) + UNIX_EPOCH_JD + 0.5) - lon / 360.0
    d = j - J2000
    m_deg = reduce360(357.5291 + 0.98560028 * d)
    m = rad(m_deg)
    c = 1.9148 * math.sin(m) + 0.02 * math.sin(2.0 * m) + 0.0003 * math.sin(3.0 * m)
    l_deg = reduce360(m_deg + c + 102.93005 + 0.3179526 * d / 36525.0 + 180.0)
    lam = rad(l_deg)
    transit = j + 0.0053 * math.sin(m) - 0.0069 * math.sin(2.0 * lam)
    decl = math.asin(math.sin(lam) * 0.39779)
    h0 = -(0.833333 + elevation_dip(elevation))
    phi = rad(lat)
    cos_h = (math.sin(rad(h0)) - math.sin(phi) * math.sin(decl)) / (math.cos(phi) * math.cos(decl))
    if not (-1.0 <= cos_h <= 1.0):
        return "sunrise is unavailable for %s at this location" % date.isoformat()
    h = deg(math.acos(cos_h))

    def unix(jd):
        return int(math.trunc((jd - UNIX_EPOCH_JD) * 86400.0))

    return unix(transit - h / 360.0), unix(transit + h / 360.0)


def noaa_sun(date, lat, lon, elevation, zone):
    """NOAA solar calculator: (sunrise, sunset) in seconds since 1970 (float), or None."""
    zenith = 90.0 + 0.833333 + elevation_dip(elevation)
    midnight_jd = (solar_date(date, lon, zone) - dt.date(1970, 1, 1)).days + UNIX_EPOCH_JD

    def solar(jd):
        t = (jd - J2000) / 36525.0
        l0 = reduce360(280.46646 + t * (36000.76983 + t * 0.0003032))
        m = 357.52911 + t * (35999.05029 - 0.0001537 * t)
        e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t)
        c = (math.sin(rad(m)) * (1.914602 - t * (0.004817 + 0.000014 * t))
             + math.sin(rad(2 * m)) * (0.019993 - 0.000101 * t)
             + math.sin(rad(3 * m)) * 0.000289)
        omega = 125.04 - 1934.136 * t
        app_long = l0 + c - 0.00569 - 0.00478 * math.sin(rad(omega))
        eps0 = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0
        eps = eps0 + 0.00256 * math.cos(rad(omega))
        decl = math.asin(math.sin(rad(eps)) * math.sin(rad(app_long)))
        y = math.tan(rad(eps) / 2.0) ** 2
        eot = 4.0 * deg(y * math.sin(2 * rad(l0)) - 2 * e * math.sin(rad(m))
                        + 4 * e * y * math.sin(rad(m)) * math.cos(2 * rad(l0))
                        - 0.5 * y * y * math.sin(4 * rad(l0)) - 1.25 * e * e * math.sin(2 * rad(m)))
        return decl, eot

    def event(sign):
        minutes = 720.0 - 4.0 * lon  # first guess: solar noon
        for _ in range(3):  # evaluate the sun at the event itself
            decl, eot = solar(midnight_jd + minutes / 1440.0)
            cos_h = (math.cos(rad(zenith)) / (math.cos(rad(lat)) * math.cos(decl))
                     - math.tan(rad(lat)) * math.tan(decl))
            if not (-1.0 <= cos_h <= 1.0):
                return None
            minutes = 720.0 - 4.0 * lon - eot + sign * 4.0 * deg(math.acos(cos_h))
        return (midnight_jd - UNIX_EPOCH_JD) * 86400.0 + minutes * 60.0

    rise, set_ = event(-1.0), event(+1.0)
    return None if rise is None or set_ is None else (rise, set_)


def offset_at(zone, unix_seconds):
    moment = dt.datetime.fromtimestamp(unix_seconds, tz=zone)
    return int(moment.utcoffset().total_seconds())


def half_away(x):
    """Round half away from zero (x >= 0 here)."""
    whole = math.floor(x)
    return whole + 1 if x - whole >= 0.5 else whole


def zmanim_times_of_day(sunrise, sunrise_offset, sunset, sunset_offset):
    """The ten zmanim with the default offsets, as local seconds since midnight."""
    length = max(sunset - sunrise, 0)
    morning = [
        sunrise - 90 * 60,
        sunrise - 52 * 60,
        sunrise,
        sunrise + half_away(length * 0.25),
        sunrise + half_away(length * 0.5),
        sunrise + half_away(length * (6.5 / 12.0)),
        sunrise + half_away(length * (9.5 / 12.0)),
        sunrise + half_away(length * (10.75 / 12.0)),
    ]
    evening = [sunset, sunset + 30 * 60]
    return ([(t + sunrise_offset) % 86400 for t in morning]
            + [(t + sunset_offset) % 86400 for t in evening])


COLUMNS = ["date", "error", "sunrise", "sunrise_offset", "sunset", "sunset_offset",
           "alos", "tefillin", "netz", "shema", "chatzos", "mincha_gedola", "mincha_ketana", "plag",
           "shkia", "tzeis", "noaa_sunrise", "noaa_sunset"]


def day_row(date, lat, lon, elevation, zone, check_dates=False):
    sun = board_sun(date, lat, lon, elevation, zone)
    noaa = noaa_sun(date, lat, lon, elevation, zone)
    noaa_cells = ["", ""] if noaa is None else ["%.0f" % noaa[0], "%.0f" % noaa[1]]
    if isinstance(sun, str):
        return [date.isoformat(), sun] + [""] * 14 + noaa_cells
    sunrise, sunset = sun
    rise_off, set_off = offset_at(zone, sunrise), offset_at(zone, sunset)
    if check_dates and abs(lat) < 60.0:
        for event in (sunrise, sunset):
            local = dt.datetime.fromtimestamp(event, tz=zone).date()
            assert local == date, "%s at (%r, %r): an event falls on %s" % (date, lat, lon, local)
    return ([date.isoformat(), "", sunrise, rise_off, sunset, set_off]
            + zmanim_times_of_day(sunrise, rise_off, sunset, set_off) + noaa_cells)


def write_place(file_name, name, lat, lon, elevation, zone_name):
    zone = ZoneInfo(zone_name)
    path = os.path.join(OUT, file_name + ".csv")
    with open(path, "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["#location", name, repr(lat), repr(lon), repr(elevation), zone_name])
        out.writerow(COLUMNS)
        day = dt.date(2025, 1, 1)
        while day <= dt.date(2026, 12, 31):
            out.writerow(day_row(day, lat, lon, elevation, zone, check_dates=True))
            day += dt.timedelta(days=1)


def write_edges():
    path = os.path.join(OUT, "edges.csv")
    with open(path, "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["name", "latitude", "longitude", "elevation", "zone"] + COLUMNS)
        for name, lat, lon, elevation, zone_name, day in EDGES:
            out.writerow([name, repr(lat), repr(lon), repr(elevation), zone_name]
                         + day_row(day, lat, lon, elevation, ZoneInfo(zone_name)))


def main():
    os.makedirs(OUT, exist_ok=True)
    for place in PLACES:
        write_place(*place)
    write_edges()


if __name__ == "__main__":
    main()
