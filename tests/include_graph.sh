#!/usr/bin/env bash
# The include graph runs one way: app/ and tools/ -> lab/ -> render/ -> scene/
# -> sim/, the core below app/ includes nothing of Qt, and the front ends leave
# the pipeline's steps to the model.
# Usage: include_graph.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
status=0
allowed() {  # folder -> the project folders it may include from
  case $1 in
    sim) echo "sim" ;;
    scene) echo "sim scene" ;;
    render) echo "sim scene render" ;;
    lab) echo "sim scene render lab" ;;
    tools) echo "sim scene render lab tools" ;;
    app) echo "sim scene render lab app" ;;
    fuzz) echo "sim scene render lab tools fuzz" ;;
  esac
}
for folder in sim scene render lab tools app fuzz; do
  ok=" $(allowed "$folder") "
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$include")
    if [[ $ok != *" $target "* ]]; then
      echo "$file:$line: $folder/ may not include from $target/: $include"
      status=1
    fi
  done < <(grep -rnE '^#include "[^"]+/' "$folder" --include='*.h' --include='*.cpp' | sed -E 's/:([0-9]+):/:\1:/')
  if [[ $folder == sim || $folder == scene || $folder == render || $folder == lab ]]; then
    if grep -rnE '^#include <Q' "$folder" --include='*.h' --include='*.cpp'; then
      echo "$folder/ is toolkit-free and may not include Qt"
      status=1
    fi
  fi
done
# Only the model runs the pipeline: the front ends call its operations.
if grep -rnE '\b(IntegrateTrajectory|RebuildModel|Fill(Axes|Cube|Gun|GunStem|FieldArrow|DiameterMarks)|Rotate(Point|Trajectory|Model)|DrawScene)[[:space:]]*\(' app tools fuzz; then
  echo "app/, tools/ and fuzz/ run a step of the pipeline themselves instead of calling the model"
  status=1
fi
[[ $status == 0 ]] && echo "includes run one way: app/, tools/ -> lab/ -> render/ -> scene/ -> sim/"
exit $status
