#!/usr/bin/env bash
# The pages of a disputed count written by velkor.exe under Wine, against the Linux build's of the
# same recording, in a folder and with a note whose names have letters outside ASCII:
#  - `--check-pdf` with the notes file beside the recording, `--reference` (a hand count of 0
#    among them) and `--signature`: the same pages and the same words, every figure among them, as
#    the Linux build writes (hand counts, the class sweep, the notes, the signatures), the words
#    drawn in the system's fonts and not as boxes;
#  - `--frames-pdf --from F --to G`: the same frames with the same captions;
#  - the notes file is read, never written, and nothing else appears beside the recording;
#  - a folder with a recording that cannot be counted gives the good one's pages, names the bad
#    one and exits 1, as on Linux.
#   dispute_pages_under_wine.sh LINUX_BUILD WINDOWS_BUILD     (Wine's settings come from the caller)
set -euo pipefail
linux=$1
windows=$2
source "$(dirname "$0")/test_frame.sh"
windowsName() { winepath -w "$1"; }
for tool in pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool (poppler-utils) is not installed"; exit 1; }
done
# The words of a PDF, one a line and sorted: the same on both builds, however the system's fonts
# wrap a line or shift a column (which changes pdftotext's reading order), with the folders of
# the names written as on Linux.
words() { pdftotext -enc UTF-8 "$1" - | tr -s ' \n\f' '\n\n\n' | tr '\\' / | LC_ALL=C sort; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# The same words and pages from both builds, else the first words that differ.
samePdf() {
    local what=$1 windowsPdf=$2 linuxPdf=$3
    [ -s "$windowsPdf" ] || { fail "$what: velkor.exe wrote no $windowsPdf"; return; }
    [ "$(pages "$windowsPdf")" = "$(pages "$linuxPdf")" ] ||
        fail "$what: velkor.exe wrote $(pages "$windowsPdf") pages, Linux $(pages "$linuxPdf")"
    words "$windowsPdf" >"$work/windows-words.txt"
    words "$linuxPdf" >"$work/linux-words.txt"
    if ! diff "$work/linux-words.txt" "$work/windows-words.txt" >"$work/words.diff"; then
        head -20 "$work/words.diff"
        fail "$what: the text of velkor.exe's pages differs from the Linux build's"
    fi
}

start_display 200 259 1280x800
folder="$work/Kví Ævar"
mkdir -p "$folder"
"$linux/tools/velkor-synth/velkor-synth" --seed 5 --lines 20000 --density 3 \
    --channel 0:250:2 261:511:4 --tank "Tank ñø" --out "$folder/lota 3" >/dev/null
cat >"$folder/lota 3.notes.json" <<'EOF'
{"version": 1, "handCounts": {"1": 47}, "notes": [{"line": 5001, "channel": 2, "text": "zwei Fische berühren sich — hier"}, {"line": 12001, "channel": 0, "text": "Þór: the whole frame"}]}
EOF
cp "$folder/lota 3.notes.json" "$work/notes-before.json"
ls "$folder" >"$work/files-before.txt"
recording="$folder/lota 3.blb"
options=(--reference 1=50 --reference 2=0 --signature "Þór Ævarsson" --signature Anna
         --frame-width 1000)

# The session check with the hand counts, the sweep, the notes and the signatures.
wine "$windows/app/velkor.exe" --check-pdf "$(windowsName "$work/check-windows.pdf")" \
    "${options[@]}" "$(windowsName "$recording")" >"$work/check.txt" 2>&1 ||
    { tr -d '\r' <"$work/check.txt"; fail "velkor.exe --check-pdf failed"; }
QT_QPA_PLATFORM=offscreen "$linux/app/velkor" --check-pdf "$work/check-linux.pdf" "${options[@]}" \
    "$recording" >/dev/null 2>&1
samePdf "--check-pdf" "$work/check-windows.pdf" "$work/check-linux.pdf"
pdftotext -enc UTF-8 "$work/check-windows.pdf" "$work/check-windows.txt" || true
for text in "Hand counts" "Class sweep against the hand counts" "berühren sich" "Þór Ævarsson"; do
    grep -qF "$text" "$work/check-windows.txt" || fail "--check-pdf: velkor.exe's pages lack '$text'"
done

# Frames as evidence.
wine "$windows/app/velkor.exe" --frames-pdf "$(windowsName "$work/frames-windows.pdf")" \
    --from 5 --to 9 --frame-width 1000 "$(windowsName "$recording")" >"$work/frames.txt" 2>&1 ||
    { tr -d '\r' <"$work/frames.txt"; fail "velkor.exe --frames-pdf failed"; }
QT_QPA_PLATFORM=offscreen "$linux/app/velkor" --frames-pdf "$work/frames-linux.pdf" --from 5 --to 9 \
    --frame-width 1000 "$recording" >/dev/null 2>&1
samePdf "--frames-pdf" "$work/frames-windows.pdf" "$work/frames-linux.pdf"

# Read, never written; nothing new beside the recording.
cmp -s "$work/notes-before.json" "$folder/lota 3.notes.json" ||
    fail "the notes file beside the recording was changed"
ls "$folder" >"$work/files-after.txt"
diff "$work/files-before.txt" "$work/files-after.txt" >/dev/null ||
    fail "files appeared beside the recording: $(diff "$work/files-before.txt" "$work/files-after.txt" | tr '\n' ' ')"

# A folder with a recording that cannot be counted (it has no report): the good one's pages, the
# bad one named, by the folder as given.
printf 'not a recording' >"$folder/kaputt.blb"
cd "$work"
status=0
wine "$windows/app/velkor.exe" --check-pdf folder-windows.pdf --frame-width 1000 "Kví Ævar" \
    >"$work/folder.txt" 2>&1 || status=$?
[ "$status" = 1 ] || fail "a folder with a bad recording: velkor.exe exited $status, not 1"
tr -d '\r' <"$work/folder.txt" | grep -qF "kaputt.blb" ||
    { tr -d '\r' <"$work/folder.txt"; fail "a folder with a bad recording: kaputt.blb is not named"; }
QT_QPA_PLATFORM=offscreen "$linux/app/velkor" --check-pdf folder-linux.pdf --frame-width 1000 \
    "Kví Ævar" >/dev/null 2>&1 || true
samePdf "--check-pdf FOLDER" "$work/folder-windows.pdf" "$work/folder-linux.pdf"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "ok: velkor.exe's session check ($(pages "$work/check-windows.pdf") pages), frames 5..9 and" \
    "folder pages read as the Linux build's"
