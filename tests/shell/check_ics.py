#!/usr/bin/python3
"""Reads an exported .ics with Debian's python3-icalendar, a reader independent of libical, and
checks it against the data file read here column by column.
Usage: check_ics.py EXPORT_TOOL DATA_FILE"""
import datetime
import subprocess
import sys
import tempfile

import icalendar
from dateutil.rrule import rrulestr

tool, data_file = sys.argv[1], sys.argv[2]

expected = []
with open(data_file, "rb") as f:
    for raw in f.read().split(b"\r\n"):
        if not raw:
            break
        line = raw.decode("cp1252")
        try:
            day = datetime.datetime.strptime(line[0:11], "%d %b %Y").date()
        except ValueError:
            continue
        if line[54:55] in ("1", "2"):
            expected.append((day, line[14:44].strip(), int(line[47:50])))

with tempfile.TemporaryDirectory() as folder:
    path = folder + "/export.ics"
    counts = subprocess.run([tool, data_file, path], check=True, capture_output=True, text=True).stdout.split()
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())

events = [c for c in calendar.walk() if c.name == "VEVENT"]
assert int(counts[0]) == len(events) == len(expected), (counts, len(events), len(expected))
assert len({str(e["UID"]) for e in events}) == len(events), "UIDs repeat"
for event, (day, text, warning) in zip(events, expected):
    start = event.decoded("DTSTART")
    assert start == day and not isinstance(start, datetime.datetime), (start, day)
    assert event.decoded("DTEND") == day + datetime.timedelta(days=1)
    assert str(event["SUMMARY"]) == text, (str(event["SUMMARY"]), text)
    assert event["RRULE"]["FREQ"] == ["YEARLY"]
    assert isinstance(event.decoded("DTSTAMP"), datetime.datetime)
    alarms = [c for c in event.walk() if c.name == "VALARM"]
    if warning > 0:
        assert len(alarms) == 1 and alarms[0].decoded("TRIGGER") == -datetime.timedelta(days=warning)
    else:
        assert not alarms
    # Where each year's occurrence falls, by python-dateutil's reading of the rule.
    rule = rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
    for year in (2023, 2024):
        occurrence = rule.after(datetime.datetime(year, 1, 1), inc=True).date()
        if (day.month, day.day) == (2, 29):
            assert occurrence == datetime.date(year, 2, 29 if year == 2024 else 28), occurrence
        else:
            assert occurrence == day.replace(year=year), occurrence
print(f"{len(events)} events read back")
