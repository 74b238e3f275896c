# The difficulty chart from the report's CSV: the player-like bot's win rate per level as bars coloured by
# the level's type, the ramp's bounds, each mechanic at the level that first holds it, the levels that
# cannot be lost, and the tray's mean highest fill on the right axis.
#   gnuplot -e "csv = 'FILE.csv'; png = 'FILE.png'" difficulty.gp
set terminal pngcairo size 1800,760 font "DejaVu Sans,12"
set output png
set datafile separator ","

set title "Win rate of the player-like bot, 200 attempts per level"
set xlabel "level"
set ylabel "levels won (%)"
set y2label "tray's highest fill, mean (of 7 slots)"
stats csv skip 1 using 1 nooutput
set xrange [0.3:STATS_max + 0.7]
set yrange [0:135]
set y2range [0:9.45]
set ytics 0, 20, 100 nomirror
set y2tics 0, 1, 7
set xtics 5 out nomirror
set xtics add (1)
set mxtics 5
set grid ytics lc rgb "#dddddd"
set key inside top right horizontal
set style fill solid 0.9 noborder
set boxwidth 0.75 absolute

# The ramp: the first levels, a new mechanic's level, the harder levels, and the floor.
set arrow from graph 0, first 95 to graph 1, first 95 nohead dt 2 lw 1.5 lc rgb "#2e7d32" front
set arrow from graph 0, first 80 to graph 1, first 80 nohead dt 3 lw 1.5 lc rgb "#2e7d32" front
set arrow from graph 0, first 60 to graph 1, first 60 nohead dt 2 lw 1.5 lc rgb "#c62828" front
set arrow from graph 0, first 20 to graph 1, first 20 nohead dt 1 lw 1.5 lc rgb "#c62828" front
set label "95" at graph 1, first 95 offset 0.5, 0 tc rgb "#2e7d32"
set label "80" at graph 1, first 80 offset 0.5, 0 tc rgb "#2e7d32"
set label "60" at graph 1, first 60 offset 0.5, 0 tc rgb "#c62828"
set label "20" at graph 1, first 20 offset 0.5, 0 tc rgb "#c62828"

typed(type, wanted, value) = type eq wanted ? value : NaN

plot \
  csv skip 1 using 1:(typed(strcol(3), "Normal", 100 * $6)) with boxes lc rgb "#4a90d9" title "Normal", \
  csv skip 1 using 1:(typed(strcol(3), "Medium", 100 * $6)) with boxes lc rgb "#f0a030" title "Medium", \
  csv skip 1 using 1:(typed(strcol(3), "Hard", 100 * $6)) with boxes lc rgb "#d84343" title "Hard", \
  csv skip 1 using 1:(typed(strcol(3), "SuperHard", 100 * $6)) with boxes lc rgb "#7b1fa2" title "SuperHard", \
  csv skip 1 using 1:(strcol(10) eq "no" ? 3 : NaN) with points pt 7 ps 0.8 lc rgb "black" \
      title "cannot be lost", \
  csv skip 1 using 1:9 axes x1y2 with linespoints pt 6 ps 0.6 lw 1.2 lc rgb "#555555" \
      title "highest fill", \
  csv skip 1 using 1:(100 * $6 + 2):(strcol(12) eq "-" ? "" : strcol(12)) with labels rotate by 90 left \
      font ",10" tc rgb "#222222" notitle
