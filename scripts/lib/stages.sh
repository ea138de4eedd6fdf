# Stage timing for the scripts (sourced). `stage NAME command...` runs one
# stage; `stage_summary` prints the wall-clock time of each and the processor
# time its processes used. A stage that fails prints the summary so far and
# ends the script with the stage's status.

stage_names=()
stage_walls=()
stage_cpus=()

# Processor time in clock ticks of every finished child of this shell.
_stage_cpu_ticks() {
  local stat
  stat=$(</proc/$$/stat)
  stat=${stat##*) }
  # After the name: state is field 1, cutime field 14, cstime field 15.
  set -- $stat
  echo $(( ${14} + ${15} ))
}

_stage_clock() {
  local seconds=$1
  printf '%d:%02d' $((seconds / 60)) $((seconds % 60))
}

stage() {
  local name=$1
  shift
  local start=${EPOCHREALTIME/./} cpu_start status=0
  cpu_start=$(_stage_cpu_ticks)
  echo "== stage $name"
  "$@" || status=$?
  local wall=$(( (${EPOCHREALTIME/./} - start + 500000) / 1000000 ))
  local cpu=$(( ($(_stage_cpu_ticks) - cpu_start) / $(getconf CLK_TCK) ))
  stage_names+=("$name")
  stage_walls+=("$wall")
  stage_cpus+=("$cpu")
  if [ "$status" -ne 0 ]; then
    echo "== stage $name FAILED (exit $status)"
    stage_summary
    exit "$status"
  fi
}

stage_summary() {
  local i wall_total=0 cpu_total=0
  echo
  echo "stage times on $(nproc) cores (wall clock, processor time):"
  for i in "${!stage_names[@]}"; do
    printf '  %-10s %8s %8s\n' "${stage_names[$i]}" \
      "$(_stage_clock "${stage_walls[$i]}")" "$(_stage_clock "${stage_cpus[$i]}")"
    wall_total=$((wall_total + stage_walls[i]))
    cpu_total=$((cpu_total + stage_cpus[i]))
  done
  printf '  %-10s %8s %8s\n' total "$(_stage_clock "$wall_total")" "$(_stage_clock "$cpu_total")"
}
