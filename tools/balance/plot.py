#!/usr/bin/python3
"""Draws the balance plots from the CSV folders frostdig_autoplay --csv wrote.

  plot.py OUT_DIR

Each subfolder OUT_DIR/<strategy>-seed<N>/ holds one campaign's days.csv and waves.csv. The plots
(PNG) and index.html, which shows them with a table of each run's figures, go to OUT_DIR; the same
table is printed.
"""
import csv
import html
import os
import re
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ARMY_TYPES = 23
COLOURS = {"spender": ["#1f4e9c", "#3a7bd5", "#7fb0ff"], "answers": ["#b35a00", "#e08a1e", "#f5c07a"],
           "stopped": ["#1b7a2e", "#3fae4f", "#8fd694"]}
TYPE_COLOURS = plt.get_cmap("tab20").colors + plt.get_cmap("Set3").colors


def read_rows(path):
    if not os.path.exists(path):
        return []
    with open(path, newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def load_runs(out):
    runs = []
    for name in sorted(os.listdir(out)):
        match = re.fullmatch(r"(\w+)-seed(\d+)", name)
        folder = os.path.join(out, name)
        if not match or not os.path.isdir(folder):
            continue
        days = read_rows(os.path.join(folder, "days.csv"))
        if not days:
            continue
        runs.append({"name": name, "strategy": match.group(1), "seed": int(match.group(2)), "days": days,
                     "waves": read_rows(os.path.join(folder, "waves.csv"))})
    # The spender's runs are drawn last: the stopped runs follow them exactly until they stop.
    order = {"answers": 0, "stopped": 1, "spender": 2}
    runs.sort(key=lambda r: (order.get(r["strategy"], 3), r["seed"]))
    # Each strategy's runs get shades of one colour.
    for strategy in {r["strategy"] for r in runs}:
        shades = COLOURS.get(strategy, ["#555555", "#888888", "#bbbbbb"])
        for i, run in enumerate(r for r in runs if r["strategy"] == strategy):
            run["colour"] = shades[i % len(shades)]
    return runs


def column(run, key):
    return [row[key] for row in run["days"]]


def per_day(values):
    return [b - a for a, b in zip(values, values[1:])]


def line_plot(ax, runs, key, scale=1.0, label=None):
    for run in runs:
        ax.plot(column(run, "day"), [v * scale for v in column(run, key)], color=run["colour"], label=run["name"])
    ax.set_xlabel("day")
    ax.set_ylabel(label or key)
    ax.grid(alpha=0.3)


def save(fig, out, name):
    fig.tight_layout()
    fig.savefig(os.path.join(out, name), dpi=90)
    plt.close(fig)
    return name


def plot_distance(runs, out):
    fig, ax = plt.subplots(figsize=(9, 5))
    line_plot(ax, runs, "distance_m", 0.001, "distance covered (km of 400)")
    ax.set_title("Distance covered")
    ax.legend()
    return save(fig, out, "distance.png")


def plot_distance_per_day(runs, out):
    fig, (ax, moves) = plt.subplots(2, 1, figsize=(9, 7), sharex=True)
    for run in runs:
        days = column(run, "day")
        ax.plot(days[1:], per_day(column(run, "distance_m")), color=run["colour"], label=run["name"])
        moves.plot(days, column(run, "map_moves"), color=run["colour"], label=run["name"])
    ax.set_ylabel("metres that day")
    ax.set_title("Distance per day")
    ax.grid(alpha=0.3)
    ax.legend()
    moves.set_ylabel("map moves (total)")
    moves.set_xlabel("day")
    moves.grid(alpha=0.3)
    return save(fig, out, "distance_per_day.png")


def plot_currencies(runs, out):
    fig, axes = plt.subplots(3, 2, figsize=(13, 9), sharex=True)
    for row, key, title in zip(axes, ["coins", "choco", "stones"], ["Coins", "Choco", "Reinforcement stones"]):
        line_plot(row[0], runs, key, label=key + " at daybreak")
        row[0].set_title(title + ": balance")
        line_plot(row[1], runs, key + "_earned", label=key + " earned that day")
        row[1].set_title(title + ": earned per day")
    for run in runs:
        axes[1][1].plot(column(run, "day"), column(run, "replace_choco"), color=run["colour"], linestyle="--")
    axes[1][1].set_title("Choco: earned per day; dashed: cost to recruit one back")
    axes[0][0].set_yscale("symlog", linthresh=1000)
    axes[0][0].legend(fontsize=8)
    return save(fig, out, "currencies.png")


def plot_army(runs, out):
    stacked = [r for r in runs if r["strategy"] == "spender"] or runs[:1]
    fig, axes = plt.subplots(1 + len(stacked), 1, figsize=(10, 3.2 * (1 + len(stacked))), sharex=True)
    line_plot(axes[0], runs, "army", label="soldiers")
    axes[0].set_title("Army (soldiers of types 0 to 22 on the base)")
    axes[0].legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=8)
    for ax, run in zip(axes[1:], stacked):
        types = [t for t in range(ARMY_TYPES) if any(column(run, "type_%d" % t))]
        ax.stackplot(column(run, "day"), *[column(run, "type_%d" % t) for t in types],
                     labels=["type %d" % t for t in types], colors=[TYPE_COLOURS[t] for t in types])
        ax.set_title("Army by type: " + run["name"])
        ax.set_ylabel("soldiers")
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=7)
    axes[-1].set_xlabel("day")
    return save(fig, out, "army.png")


def plot_losses(runs, out):
    fig, axes = plt.subplots(4, 1, figsize=(9, 12), sharex=True)
    for run in runs:
        days = column(run, "day")
        lost, total = column(run, "lost"), []
        for v in lost:
            total.append((total[-1] if total else 0) + v)
        axes[0].plot(days, total, color=run["colour"], label=run["name"])
        axes[1].plot(days, column(run, "waves"), color=run["colour"], label=run["name"], drawstyle="steps-mid")
        waves = run["waves"]
        axes[2].scatter([w["day"] + w["start_s"] / 420 for w in waves], [w["lost"] for w in waves], s=9,
                        color=run["colour"], label=run["name"])
        for key, style in [("power", "-"), ("hp", "--"), ("defence", ":"), ("carry", "-.")]:
            axes[3].plot(days, column(run, key), color=run["colour"], linestyle=style,
                         label="%s %s" % (run["name"], key) if run is runs[0] else None)
    axes[0].set_ylabel("lost for good (total)")
    axes[0].set_title("Losses: soldiers lost for good (final deaths, lapsed revivals, deserters)")
    axes[0].legend(loc="upper left", fontsize=8)
    axes[1].set_ylabel("waves fought that day")
    axes[2].set_ylabel("soldiers fallen in a wave")
    axes[3].set_ylabel("day-event factor")
    axes[3].set_title("Army factors left by day events (solid attack, dashed HP, dotted defence, dash-dot carry)")
    for ax in axes:
        ax.grid(alpha=0.3)
    axes[-1].set_xlabel("day")
    return save(fig, out, "losses.png")


def summary(run):
    days, waves = run["days"], run["waves"]
    last = days[-1]
    peak = max(days, key=lambda r: r["army"])
    gains = per_day(column(run, "distance_m"))
    return [
        ("days", "%d" % last["day"]),
        ("distance km", "%.2f" % (last["distance_m"] / 1000)),
        ("last 10 days m/day", "%.1f" % (sum(gains[-10:]) / max(1, len(gains[-10:])))),
        ("map moves", "%d" % last["map_moves"]),
        ("army peak (day)", "%d (%d)" % (peak["army"], peak["day"])),
        ("army at end", "%d" % last["army"]),
        ("waves fought", "%d" % len(waves)),
        ("waves last 10 days", "%d" % sum(column(run, "waves")[-10:])),
        ("fallen in waves", "%d" % sum(w["lost"] for w in waves)),
        ("lost for good", "%d" % sum(column(run, "lost"))),
        ("coins at end", "%.0f" % last["coins"]),
        ("choco at end", "%.0f" % last["choco"]),
        ("choco earned/day, last 10", "%.1f" % (sum(column(run, "choco_earned")[-10:]) / min(10, len(days)))),
        ("choco to recruit back one", "%.0f" % last["replace_choco"]),
        ("coins earned/day, last 10", "%.0f" % (sum(column(run, "coins_earned")[-10:]) / min(10, len(days)))),
        ("stones at end", "%.0f" % last["stones"]),
        ("attack / HP factor", "%.3f / %.3f" % (last["power"], last["hp"])),
    ]


def write_page(runs, images, out):
    rows = [summary(r) for r in runs]
    head = "".join("<th>%s</th>" % html.escape(r["name"]) for r in runs)
    body = ""
    for i, (label, _) in enumerate(rows[0]):
        body += "<tr><th>%s</th>%s</tr>\n" % (html.escape(label), "".join("<td>%s</td>" % html.escape(r[i][1]) for r in rows))
    pictures = "\n".join('<h2>%s</h2><img src="%s" alt="%s">' % (n[:-4].replace("_", " "), n, n) for n in images)
    page = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Frostdig balance</title>
<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:3px 8px;text-align:right}img{max-width:100%%}</style>
</head><body>
<h1>Frostdig balance: campaigns played by frostdig_autoplay</h1>
<table><tr><th></th>%s</tr>
%s</table>
%s
</body></html>
""" % (head, body, pictures)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page)
    width = max(len(label) for label, _ in rows[0])
    print(" " * width + "".join("%18s" % r["name"] for r in runs))
    for i, (label, _) in enumerate(rows[0]):
        print(label.ljust(width) + "".join("%18s" % r[i][1] for r in rows))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    runs = load_runs(out)
    if not runs:
        sys.exit("plot.py: no <strategy>-seed<N>/days.csv under " + out)
    images = [plot_distance(runs, out), plot_distance_per_day(runs, out), plot_currencies(runs, out),
              plot_army(runs, out), plot_losses(runs, out)]
    write_page(runs, images, out)
    print("plots and index.html in " + out)


if __name__ == "__main__":
    main()
