#!/usr/bin/env bash
# Both libraries export the same JNI names (JNI_OnLoad and every Java_*
# entry), read from their dynamic symbol tables; readelf reads an ELF file
# of any processor.
#   jni_exports.sh REFERENCE_LIBRARY LIBRARY
set -euo pipefail
names() {
    readelf --dyn-syms --wide "$1" |
        awk '$7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && $8 ~ /^(Java_|JNI_)/ { sub(/@.*/, "", $8); print $8 }' |
        sort -u
}
want=$(names "$1")
got=$(names "$2")
[ -n "$want" ] || { echo "jni_exports: $1 exports no JNI name" >&2; exit 1; }
if [ "$want" != "$got" ]; then
    echo "jni_exports: the exported JNI names differ (< $1, > $2)" >&2
    diff <(echo "$want") <(echo "$got") >&2 || true
    exit 1
fi
echo "jni_exports: $(echo "$want" | wc -l) JNI names, the same in both"
