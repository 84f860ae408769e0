# Sourced first by the project's scripts: -h or --help anywhere among the
# arguments prints the script's opening comment, which is its usage, and exits.
for _arg in "$@"; do
  case "$_arg" in
    -h | --help)
      sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
      exit 0
      ;;
  esac
done
unset _arg
