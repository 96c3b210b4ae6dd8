# One line of text in DejaVu Sans embedded as a TrueType (Type 42) font, which
# matplotlib writes as a composite font over Identity-H with two-byte codes;
# uncompressed, so that a test can blank an operator in place.
import matplotlib

matplotlib.use("pdf")
matplotlib.rcParams["pdf.fonttype"] = 42
matplotlib.rcParams["pdf.compression"] = 0
import matplotlib.pyplot as plt

fig = plt.figure(figsize=(3, 1.5))
fig.text(0.05, 0.6, "Hello (mpl) caf\u00e9 \u03b1\u03b2\u03b3 \u2211", fontsize=12)
fig.savefig("matplotlib_type0.pdf", metadata={"CreationDate": None})
