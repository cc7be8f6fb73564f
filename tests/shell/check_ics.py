#!/usr/bin/python3
"""Reads an exported .ics with Debian's python3-icalendar, a reader independent of libical, and
checks it against the data file read here column by column: every date as written (no zero
date), no control character anywhere, each one in the text shown as U+FFFD.
Usage: check_ics.py EXPORT_TOOL DATA_FILE"""
import calendar as gregorian
import datetime
import re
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
        # One character to each byte, the five undefined ones included, so the columns hold.
        line = raw.decode("cp1252", errors="replace")
        try:
            day = datetime.datetime.strptime(line[0:11], "%d %b %Y").date()
        except ValueError:
            continue
        if line[54:55] in ("1", "2"):
            text = re.sub("[\x00-\x1f\x7f-\x9f]", "\ufffd", line[14:44].strip(" "))
            expected.append((day, text, int(line[47:50])))

with tempfile.TemporaryDirectory() as folder:
    path = folder + "/export.ics"
    counts = subprocess.run([tool, data_file, path], check=True, capture_output=True, text=True).stdout.split()
    with open(path, "rb") as f:
        raw_ics = f.read()
    calendar = icalendar.Calendar.from_ical(raw_ics)

assert b"00000000" not in raw_ics, "a zero date"
controls = re.findall(rb"[\x00-\x1f\x7f]", raw_ics.replace(b"\r\n", b""))
assert not controls, f"control characters in the file: {controls}"

events = [c for c in calendar.walk() if c.name == "VEVENT"]
assert int(counts[0]) == len(events) == len(expected), (counts, len(events), len(expected))
assert len({str(e["UID"]) for e in events}) == len(events), "UIDs repeat"
for event, (day, text, warning) in zip(events, expected):
    start = event.decoded("DTSTART")
    assert start == day and not isinstance(start, datetime.datetime), (start, day)
    if day == datetime.date.max:  # no day after it to end on
        assert "DTEND" not in event and event.decoded("DURATION") == datetime.timedelta(days=1)
    else:
        assert event.decoded("DTEND") == day + datetime.timedelta(days=1)
    assert str(event["SUMMARY"]) == text, (str(event["SUMMARY"]), text)
    assert event["RRULE"]["FREQ"] == ["YEARLY"]
    assert isinstance(event.decoded("DTSTAMP"), datetime.datetime)
    alarms = [c for c in event.walk() if c.name == "VALARM"]
    if warning > 0:
        assert len(alarms) == 1 and alarms[0].decoded("TRIGGER") == -datetime.timedelta(days=warning)
    else:
        assert not alarms
    # Where each year's occurrence falls, by python-dateutil's reading of the rule: none before
    # the record's own year.
    rule = rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
    for year in (2023, 2024, day.year, day.year + 1):
        if year > 9999:
            continue
        occurrence = rule.after(datetime.datetime(year, 1, 1), inc=True).date()
        due = max(year, day.year)
        if (day.month, day.day) == (2, 29):
            assert occurrence == datetime.date(due, 2, 29 if gregorian.isleap(due) else 28), occurrence
        else:
            assert occurrence == day.replace(year=due), occurrence
print(f"{len(events)} events read back")
