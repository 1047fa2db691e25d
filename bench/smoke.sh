#!/bin/sh
# Runs every benchmark program once, briefly, to show that it still runs. Usage: smoke.sh <bin folder>
set -eu
bin=$1
"$bin/frame_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1
"$bin/paint_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1
"$bin/stage_search_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1
"$bin/bitmap_search_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1 --stages=8
"$bin/difficulty_plot_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1
"$bin/designer_open_bench" --benchmark_min_time=0.01 --benchmark_repetitions=1
"$bin/stage_set_bench" --runs=1 --stages=8
"$bin/designer_window_bench" --runs=1 --set-runs=1 --stages=8
"$bin/idle_cpu_bench" --seconds=1 --runs=1
"$bin/launch_bench" --runs=1
